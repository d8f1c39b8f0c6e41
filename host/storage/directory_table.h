// A compound file's directory, FAT and mini FAT read on their own from
// its bytes, without libgsf, by the directory check and the directory's
// bounds.
#pragma once

#include <gsf/gsf-input.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace mpphost {

inline constexpr uint32_t kLastSector = 0xFFFFFFFA;  // higher values mark free and chain ends
inline constexpr uint32_t kNoEntry = 0xFFFFFFFF;
inline constexpr uint32_t kEntrySize = 128;
inline constexpr std::size_t kMaxEntries = 1 << 20;

class Directory {
public:
    explicit Directory(GsfInput *raw) : raw_(raw), fileSize_(gsf_input_size(raw)) {}

    bool Load() {
        uint8_t header[512];
        if (!Read(0, header, sizeof header)) return false;
        const uint16_t shift = static_cast<uint16_t>(header[0x1E] | header[0x1F] << 8);
        if (shift < 7 || shift > 16) return false;
        sectorSize_ = 1u << shift;
        const uint16_t miniShift = static_cast<uint16_t>(header[0x20] | header[0x21] << 8);
        if (miniShift > shift) return false;
        miniSectorSize_ = 1u << miniShift;
        miniCutoff_ = U32(header, 0x38);
        // Each FAT sector is a sector of the file: no more are read than it
        // holds, which keeps the table no larger than the file.
        const uint32_t fatCount = static_cast<uint32_t>(
            std::min<uint64_t>(U32(header, 0x2C), uint64_t(fileSize_) / sectorSize_ + 1));
        std::vector<uint32_t> fatSectors;
        for (uint32_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(header, 0x4C + 4 * i));
        // Further FAT sectors are listed in the chain of DIFAT sectors.
        std::vector<uint8_t> sector(sectorSize_);
        std::set<uint32_t> seen;
        for (uint32_t s = U32(header, 0x44); s <= kLastSector && fatSectors.size() < fatCount &&
                                             seen.insert(s).second;) {
            if (!ReadSector(s, sector.data())) {
                truncated_ = true;
                break;
            }
            for (uint32_t i = 0; i + 1 < sectorSize_ / 4 && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(U32(sector.data(), 4 * i));
            s = U32(sector.data(), sectorSize_ - 4);
        }
        // A file cut short loses the sectors past its end: the FAT entries
        // they held read as free, and the directory ends where its sectors do.
        for (uint32_t s : fatSectors) {
            const bool read = ReadSector(s, sector.data());
            if (!read) truncated_ = true;
            for (uint32_t i = 0; i < sectorSize_ / 4; ++i)
                fat_.push_back(read ? U32(sector.data(), 4 * i) : kNoEntry);
        }
        seen.clear();
        for (uint32_t s = U32(header, 0x30); s <= kLastSector;
             s = s < fat_.size() ? fat_[s] : kNoEntry) {
            if (!seen.insert(s).second) {
                directoryLoops_ = true;
                break;
            }
            if (!ReadSector(s, sector.data())) {
                truncated_ = true;
                break;
            }
            directory_.insert(directory_.end(), sector.begin(), sector.end());
            directorySectors_.push_back(s);
            if (directory_.size() / kEntrySize > kMaxEntries) {
                tooMany_ = true;
                return false;
            }
        }
        if (directory_.empty()) return false;
        // The mini FAT, and the sectors of the mini stream (the root's chain).
        seen.clear();
        for (uint32_t s = U32(header, 0x3C); s <= kLastSector && seen.insert(s).second;
             s = s < fat_.size() ? fat_[s] : kNoEntry) {
            if (!ReadSector(s, sector.data())) {
                truncated_ = true;
                break;
            }
            for (uint32_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(U32(sector.data(), 4 * i));
        }
        return true;
    }

    // Whether a stream of this size keeps its bytes in the mini stream.
    bool Mini(uint32_t i) const { return Type(i) == 2 && Size(i) < miniCutoff_; }
    uint32_t Size(uint32_t i) const { return U32(Entry(i), 0x78); }
    uint32_t Start(uint32_t i) const { return U32(Entry(i), 0x74); }
    uint32_t UnitSize(bool mini) const { return mini ? miniSectorSize_ : sectorSize_; }
    // How many sectors of `i`'s chain hold bytes before the chain loops,
    // ends early or leaves its table; the sectors themselves in `chain`.
    uint32_t Follow(uint32_t i, std::vector<uint32_t> &chain) const {
        const bool mini = Mini(i);
        const std::vector<uint32_t> &table = mini ? miniFat_ : fat_;
        const uint64_t unit = UnitSize(mini);
        const uint64_t needed = (uint64_t{Size(i)} + unit - 1) / unit;
        const uint64_t limit = mini ? uint64_t{Size(0)} / unit : uint64_t(fileSize_) / unit;
        std::vector<bool> seen(table.size());  // a bit a sector
        chain.clear();
        for (uint32_t s = Start(i); chain.size() < needed; s = table[s]) {
            if (s > kLastSector || s >= table.size() || s >= limit || seen[s]) break;
            seen[s] = true;
            chain.push_back(s);
        }
        return static_cast<uint32_t>(chain.size());
    }
    // How many sectors (or mini sectors) the tables describe.
    std::size_t Sectors(bool mini) const { return (mini ? miniFat_ : fat_).size(); }

    std::size_t Entries() const { return directory_.size() / kEntrySize; }
    // Whether sectors of the file's own tables lie past its end.
    bool Truncated() const { return truncated_; }
    // Whether the directory's own chain comes back to a sector of it.
    bool DirectoryLoops() const { return directoryLoops_; }
    // Whether the directory's chain holds more entries than any file is read with.
    bool TooMany() const { return tooMany_; }
    // The file offset of entry `i`.
    gsf_off_t Offset(uint32_t i) const {
        const uint32_t perSector = sectorSize_ / kEntrySize;
        return (gsf_off_t{directorySectors_[i / perSector]} + 1) * sectorSize_ +
               gsf_off_t{i % perSector} * kEntrySize;
    }
    uint8_t Type(uint32_t i) const { return directory_[i * kEntrySize + 0x42]; }
    uint32_t Left(uint32_t i) const { return U32(Entry(i), 0x44); }
    uint32_t Right(uint32_t i) const { return U32(Entry(i), 0x48); }
    uint32_t Child(uint32_t i) const { return U32(Entry(i), 0x4C); }
    std::string Name(uint32_t i) const {
        const uint8_t *e = Entry(i);
        const uint32_t bytes = e[0x40] | e[0x41] << 8;
        std::string name;
        // UTF-16 of the names compound files hold; beyond Latin-1 is kept as '?'.
        for (uint32_t k = 0; k + 2 < bytes && k < 64; k += 2) {
            const uint32_t c = e[k] | e[k + 1] << 8;
            if (c < 0x80) {
                name += static_cast<char>(c);
            } else if (c < 0x800) {
                name += static_cast<char>(0xC0 | c >> 6);
                name += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                name += '?';
            }
        }
        return name;
    }

private:
    static uint32_t U32(const uint8_t *p, std::size_t at) {
        return uint32_t{p[at]} | uint32_t{p[at + 1]} << 8 | uint32_t{p[at + 2]} << 16 |
               uint32_t{p[at + 3]} << 24;
    }
    const uint8_t *Entry(uint32_t i) const { return directory_.data() + std::size_t{i} * kEntrySize; }
    bool Read(gsf_off_t at, uint8_t *buffer, std::size_t n) {
        if (at < 0 || at + static_cast<gsf_off_t>(n) > fileSize_) return false;
        return !gsf_input_seek(raw_, at, G_SEEK_SET) && gsf_input_read(raw_, n, buffer) != nullptr;
    }
    bool ReadSector(uint32_t s, uint8_t *buffer) {
        return Read((static_cast<gsf_off_t>(s) + 1) * sectorSize_, buffer, sectorSize_);
    }

    GsfInput *raw_;
    gsf_off_t fileSize_;
    uint32_t sectorSize_ = 512;
    uint32_t miniSectorSize_ = 64;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> miniFat_;
    bool truncated_ = false;
    bool directoryLoops_ = false;
    bool tooMany_ = false;
    std::vector<uint32_t> fat_;
    std::vector<uint8_t> directory_;
    std::vector<uint32_t> directorySectors_;
};

}  // namespace mpphost
