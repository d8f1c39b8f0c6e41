#include "storage/compound_repair.h"

#include <algorithm>
#include <cstring>

namespace mpphost {
namespace {

constexpr uint32_t kLastSector = 0xFFFFFFFA;  // higher values mark free and chain ends
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kHeaderFatSlots = 109;
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

uint32_t Get32(const std::vector<uint8_t> &b, std::size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

void Put32(std::vector<uint8_t> &b, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

class Mender {
public:
    explicit Mender(std::vector<uint8_t> bytes) : b_(std::move(bytes)) {}

    std::optional<MendedFile> Mend() {
        if (b_.size() < 512 || std::memcmp(b_.data(), kSignature, sizeof kSignature) != 0)
            return std::nullopt;
        const uint32_t shift = b_[0x1E] | b_[0x1F] << 8;
        if (shift != 9 && shift != 12) return std::nullopt;
        ss_ = std::size_t{1} << shift;
        if (b_.size() < ss_ + ss_) return std::nullopt;
        // The last sector cut short holds bytes of unknown length: it is dropped.
        intact_ = (b_.size() - ss_) / ss_;
        if (b_.size() != Offset(intact_)) {
            b_.resize(Offset(intact_));
            changed_ = true;
        }
        if (!ListFat()) return std::nullopt;
        ClampFat();
        if (!ClampRootSize()) return std::nullopt;
        if (!changed_) return std::nullopt;
        return MendedFile{std::move(b_), tablesCut_};
    }

private:
    std::size_t Offset(std::size_t sector) const { return ss_ + sector * ss_; }

    // The FAT's sectors, from the header and the DIFAT chain; those past the
    // end are added to the copy (within a bound: a file cut short lost its
    // tail, not more than it holds), and a DIFAT sector past the end ends
    // the list there.
    bool ListFat() {
        const std::size_t perDifat = ss_ / 4 - 1;
        const uint32_t declared = Get32(b_, 0x2C);
        const uint64_t padLimit = uint64_t{intact_} * 2 + 64;
        std::vector<uint32_t> fat;
        for (uint32_t i = 0; i < kHeaderFatSlots && fat.size() < declared; ++i)
            fat.push_back(Get32(b_, 0x4C + 4 * i));
        std::size_t link = 0x44;  // where the next DIFAT sector is named
        std::vector<bool> seen(intact_);
        uint32_t difatSectors = 0;
        while (fat.size() < declared) {
            const uint32_t s = Get32(b_, link);
            if (s >= intact_ || seen[s]) {
                Put32(b_, link, kEndOfChain);
                tablesCut_ = changed_ = true;
                break;
            }
            seen[s] = true;
            ++difatSectors;
            for (std::size_t i = 0; i < perDifat && fat.size() < declared; ++i)
                fat.push_back(Get32(b_, Offset(s) + 4 * i));
            link = Offset(s) + 4 * perDifat;
        }
        std::size_t kept = 0;
        uint32_t highest = 0;
        for (; kept < fat.size(); ++kept) {
            if (fat[kept] > kLastSector || fat[kept] >= padLimit) break;
            highest = std::max(highest, fat[kept]);
        }
        if (kept == 0) return false;
        if (kept != declared) {
            Put32(b_, 0x2C, static_cast<uint32_t>(kept));
            Put32(b_, 0x48, difatSectors);
            tablesCut_ = changed_ = true;
        }
        fat.resize(kept);
        if (highest >= intact_) {
            b_.resize(Offset(highest + 1), 0);
            for (uint32_t s : fat) {
                if (s < intact_) continue;
                for (std::size_t i = 0; i < ss_; i += 4) Put32(b_, Offset(s) + i, kEndOfChain);
            }
            tablesCut_ = changed_ = true;
        }
        fat_ = std::move(fat);
        // Each FAT sector is marked as one in the FAT, as libgsf checks.
        for (uint32_t s : fat_) SetNext(s, kFatSector);
        return true;
    }

    // Every link to a sector past the last whole one ends its chain instead.
    void ClampFat() {
        for (uint32_t s : fat_) {
            for (std::size_t i = 0; i < ss_; i += 4) {
                const uint32_t next = Get32(b_, Offset(s) + i);
                if (next <= kLastSector && next >= intact_) {
                    Put32(b_, Offset(s) + i, kEndOfChain);
                    changed_ = true;
                }
            }
        }
    }

    std::size_t EntryOffset(uint32_t s) const {
        const std::size_t perSector = ss_ / 4;
        return Offset(fat_[s / perSector]) + 4 * (s % perSector);
    }
    void SetNext(uint32_t s, uint32_t next) {
        if (s / (ss_ / 4) < fat_.size()) Put32(b_, EntryOffset(s), next);
    }

    uint32_t Next(uint32_t s) const {
        const std::size_t perSector = ss_ / 4;
        if (s / perSector >= fat_.size()) return kEndOfChain;
        return Get32(b_, Offset(fat_[s / perSector]) + 4 * (s % perSector));
    }

    // The root's size is what its chain holds, so that the mini stream
    // ends where its bytes do.
    bool ClampRootSize() {
        const uint32_t first = Get32(b_, 0x30);
        if (first >= intact_) return false;
        const std::size_t root = Offset(first);
        std::vector<bool> seen(intact_);
        uint64_t held = 0;
        for (uint32_t s = Get32(b_, root + 0x74); s < intact_ && !seen[s]; s = Next(s)) {
            seen[s] = true;
            held += ss_;
        }
        if (Get32(b_, root + 0x78) > held) {
            Put32(b_, root + 0x78, static_cast<uint32_t>(held));
            changed_ = true;
        }
        return true;
    }

    std::vector<uint8_t> b_;
    std::size_t ss_ = 512;
    std::size_t intact_ = 0;  // the whole sectors the file holds
    std::vector<uint32_t> fat_;
    bool changed_ = false;
    bool tablesCut_ = false;
};

}  // namespace

std::optional<MendedFile> MendCompound(std::vector<uint8_t> bytes) {
    return Mender(std::move(bytes)).Mend();
}

}  // namespace mpphost
