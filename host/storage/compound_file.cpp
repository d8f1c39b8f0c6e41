#include "storage/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "storage/compound_repair.h"
#include "storage/diagnostics.h"
#include "storage/directory_bounds.h"
#include "storage/directory_check.h"
#include "storage/gobject_ptr.h"
#include "storage/read_ahead.h"

namespace mpphost {
namespace {

class GsfNode final : public Node {
public:
    // `opened` holds children the directory check opened, which the first
    // opening of each takes instead of opening it again; `key` is this
    // node's ChildKey.
    explicit GsfNode(GObjectPtr<GsfInput> input, std::shared_ptr<OpenedChildren> opened = nullptr,
                     std::string key = {})
        : input_(std::move(input)), opened_(std::move(opened)), key_(std::move(key)) {
        storage_ = GSF_IS_INFILE(input_.get()) &&
                   gsf_infile_num_children(GSF_INFILE(input_.get())) >= 0;
    }

    bool IsStorage() const override { return storage_; }

    std::unique_ptr<Node> OpenChild(std::string_view name, bool storage) override {
        if (!storage_) return nullptr;
        const std::string wanted(name);
        std::string key = ChildKey(key_, wanted.c_str());
        GObjectPtr<GsfInput> child = TakeOpened(key);
        if (!child) child.reset(gsf_infile_child_by_name(GSF_INFILE(input_.get()), wanted.c_str()));
        if (!child) return nullptr;
        auto node = std::make_unique<GsfNode>(std::move(child), opened_, std::move(key));
        if (node->IsStorage() != storage) return nullptr;
        return node;
    }

    std::vector<ChildInfo> Children() override {
        std::vector<ChildInfo> children;
        if (!storage_) return children;
        GsfInfile *infile = GSF_INFILE(input_.get());
        const int count = gsf_infile_num_children(infile);
        for (int i = 0; i < count; ++i) {
            const char *name = gsf_infile_name_by_index(infile, i);
            GObjectPtr<GsfInput> child(gsf_infile_child_by_index(infile, i));
            if (name == nullptr || !child) continue;
            const bool isStorage = GSF_IS_INFILE(child.get()) &&
                                   gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
            children.push_back({name, isStorage});
        }
        return children;
    }

    bool Lists(std::string_view name, bool /*storage*/) override {
        if (!storage_) return false;
        GsfInfile *infile = GSF_INFILE(input_.get());
        const int count = gsf_infile_num_children(infile);
        for (int i = 0; i < count; ++i) {
            const char *listed = gsf_infile_name_by_index(infile, i);
            if (listed == nullptr || name != listed) continue;
            GObjectPtr<GsfInput> child(gsf_infile_child_by_index(infile, i));
            if (!child) return true;
        }
        return false;
    }

    uint64_t Size() override {
        const gsf_off_t size = gsf_input_size(input_.get());
        return size > 0 ? static_cast<uint64_t>(size) : 0;
    }

    std::ptrdiff_t ReadAt(uint64_t offset, void *buffer, std::size_t count) override {
        if (storage_) return -1;
        const uint64_t size = Size();
        if (offset >= size) return 0;
        // A read asking for more than remains fails outright: ask for what is there.
        const uint64_t left = size - offset;
        const std::size_t n = count < left ? count : static_cast<std::size_t>(left);
        if (n == 0) return 0;
        if (ahead_.Take(offset, buffer, n)) return static_cast<std::ptrdiff_t>(n);
        if (!aheadFailed_) {
            const std::size_t extent = ahead_.Extent(offset, n, left);
            if (extent > n) {
                uint8_t *room = ahead_.Room(extent);
                if (ReadWhole(offset, room, extent)) {
                    ahead_.Hold(offset, extent);
                    std::memcpy(buffer, room, n);
                    return static_cast<std::ptrdiff_t>(n);
                }
                // Some of the bytes ahead cannot be had: this stream is
                // read as asked from here on, so that a read fails where
                // its own bytes do.
                aheadFailed_ = true;
            }
        }
        if (ReadWhole(offset, buffer, n)) {
            ahead_.Fetched(offset, n);
            return static_cast<std::ptrdiff_t>(n);
        }
        // Part of the bytes cannot be had (a chain that ends early, a sector
        // past the file): deliver those before the first that fails, in
        // pieces of the smallest sector, and let the next read fail.
        constexpr std::size_t kPiece = 64;
        std::size_t got = 0;
        while (got < n) {
            const std::size_t piece = std::min(kPiece, n - got);
            if (!ReadWhole(offset + got, static_cast<guint8 *>(buffer) + got, piece)) break;
            got += piece;
        }
        return got == 0 ? -1 : static_cast<std::ptrdiff_t>(got);
    }

private:
    // The child the check opened by `key`, once; null after that or when
    // it opened none.
    GObjectPtr<GsfInput> TakeOpened(const std::string &key) {
        if (!opened_) return nullptr;
        const auto found = opened_->find(key);
        if (found == opened_->end()) return nullptr;
        GObjectPtr<GsfInput> child = std::move(found->second);
        opened_->erase(found);
        return child;
    }

    // Whether all `count` bytes from `offset` could be read.
    bool ReadWhole(uint64_t offset, void *buffer, std::size_t count) {
        // gsf_input_seek reports failure as TRUE.
        return !gsf_input_seek(input_.get(), static_cast<gsf_off_t>(offset), G_SEEK_SET) &&
               gsf_input_read(input_.get(), count, static_cast<guint8 *>(buffer)) != nullptr;
    }

    GObjectPtr<GsfInput> input_;
    std::shared_ptr<OpenedChildren> opened_;
    std::string key_;
    bool storage_ = false;
    ReadAhead ahead_;
    bool aheadFailed_ = false;
};

std::string ErrorText(GError *error, const char *fallback) {
    return error != nullptr && error->message != nullptr ? error->message : fallback;
}

// The first eight bytes of every compound file.
constexpr guint8 kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool HasSignature(GsfInput *input) {
    guint8 head[sizeof kSignature];
    if (gsf_input_size(input) < static_cast<gsf_off_t>(sizeof head)) return false;
    if (gsf_input_seek(input, 0, G_SEEK_SET) ||
        gsf_input_read(input, sizeof head, head) == nullptr)
        return false;
    gsf_input_seek(input, 0, G_SEEK_SET);
    return std::memcmp(head, kSignature, sizeof head) == 0;
}

// The root entry of a compound file has no siblings, yet libgsf (1.14.50)
// follows its left and right sibling fields as it does any entry's: the
// entries it reaches there are linked to no parent, so they and everything
// below them are never freed, and they count as seen, so that the tree
// below the root, where they may really hang, can no longer reach them.
// libgsf is therefore given the file with both fields reading "no entry",
// which changes nothing else it reads. The offset of the two fields when
// either names an entry; none when there is nothing to clear or the file
// is one libgsf refuses before it reads its directory.
std::optional<gsf_off_t> RootSiblingsToClear(GsfInput *input) {
    constexpr gsf_off_t kHeaderSize = 512;
    constexpr gsf_off_t kSiblingFields = 0x44;  // left, then right, in the root entry
    guint8 header[kHeaderSize];
    if (gsf_input_size(input) < kHeaderSize || gsf_input_seek(input, 0, G_SEEK_SET) ||
        gsf_input_read(input, sizeof header, header) == nullptr)
        return std::nullopt;
    const unsigned shift = header[0x1E] | header[0x1F] << 8;
    if (shift < 6 || shift >= 31) return std::nullopt;
    const gsf_off_t firstDirectorySector = GSF_LE_GET_GUINT32(header + 0x30);
    // Sectors are counted from the end of the header, which fills the first
    // sector when sectors are larger than it (libgsf's own arithmetic).
    const gsf_off_t at = std::max(kHeaderSize, gsf_off_t{1} << shift) +
                         (firstDirectorySector << shift) + kSiblingFields;
    guint8 siblings[8];
    if (at + gsf_off_t{sizeof siblings} > gsf_input_size(input) ||
        gsf_input_seek(input, at, G_SEEK_SET) ||
        gsf_input_read(input, sizeof siblings, siblings) == nullptr)
        return std::nullopt;
    gsf_input_seek(input, 0, G_SEEK_SET);
    if (GSF_LE_GET_GUINT32(siblings) == 0xFFFFFFFF && GSF_LE_GET_GUINT32(siblings + 4) == 0xFFFFFFFF)
        return std::nullopt;
    return at;
}

void ClearRootSiblings(guint8 *bytes, gsf_off_t at) { std::memset(bytes + at, 0xFF, 8); }

// The file as a private copy-on-write mapping with the root entry's
// sibling fields cleared (only the page holding them is copied); null
// when it cannot be mapped.
GObjectPtr<GsfInput> MappedWithRootSiblingsCleared(const std::string &path, gsf_off_t at) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void *mapping = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > at)
        mapping = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapping == MAP_FAILED) return nullptr;
    ClearRootSiblings(static_cast<guint8 *>(mapping), at);
    GObjectPtr<GsfInput> input(
        gsf_input_memory_new(static_cast<guint8 *>(mapping), info.st_size, FALSE));
    struct Mapping {
        void *address;
        std::size_t size;
    };
    auto *kept = new Mapping{mapping, static_cast<std::size_t>(info.st_size)};
    if (!input) {
        munmap(kept->address, kept->size);
        delete kept;
        return nullptr;
    }
    // Unmapped when the last reference to the input goes.
    g_object_set_data_full(G_OBJECT(input.get()), "mpphost-mapping", kept, [](gpointer data) {
        auto *m = static_cast<Mapping *>(data);
        munmap(m->address, m->size);
        delete m;
    });
    return input;
}

// The compound file libgsf read as `ole` from `input`, with what its
// directory holds that libgsf cannot open.
CompoundFile Opened(GsfInput *input, GObjectPtr<GsfInfile> ole) {
    CompoundFile file;
    auto opened = std::make_shared<OpenedChildren>();
    file.damage = CheckDirectory(input, ole.get(), *opened);
    file.root = std::make_unique<GsfNode>(GObjectPtr<GsfInput>(GSF_INPUT(ole.release())),
                                          std::move(opened));
    return file;
}

// A GsfInput over a copy of `bytes`, which it frees.
GObjectPtr<GsfInput> InputOver(const std::vector<uint8_t> &bytes) {
    auto *copy = static_cast<guint8 *>(g_malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
    GObjectPtr<GsfInput> input(gsf_input_memory_new(copy, static_cast<gsf_off_t>(bytes.size()), TRUE));
    if (!input) g_free(copy);
    return input;
}

// Every byte of `input`; none when it cannot be read.
std::optional<std::vector<uint8_t>> WholeInput(GsfInput *input) {
    const gsf_off_t size = gsf_input_size(input);
    if (size <= 0 || gsf_input_seek(input, 0, G_SEEK_SET)) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (gsf_input_read(input, bytes.size(), bytes.data()) == nullptr) return std::nullopt;
    gsf_input_seek(input, 0, G_SEEK_SET);
    return bytes;
}

// `file` read by libgsf from `input`, whose directory leaves entries that
// no path from the root reaches: read again from a copy in which they hang
// below the root (RelinkUnreached), so that what they hold can be read,
// its damage still naming them. `file` itself when nothing is to relink or
// libgsf refuses the copy.
CompoundFile Relinked(CompoundFile file, GsfInput *input) {
    const bool unreached = std::any_of(file.damage.begin(), file.damage.end(),
                                       [](const StreamDamage &d) { return d.unreachable; });
    if (!unreached) return file;
    const std::vector<DirectoryPatch> patches = RelinkUnreached(input);
    std::optional<std::vector<uint8_t>> bytes = patches.empty() ? std::nullopt : WholeInput(input);
    if (!bytes) return file;
    for (const DirectoryPatch &patch : patches)
        for (int i = 0; i < 4; ++i)
            (*bytes)[static_cast<std::size_t>(patch.at) + i] = static_cast<uint8_t>(patch.value >> (8 * i));
    GObjectPtr<GsfInput> copy = InputOver(*bytes);
    GObjectPtr<GsfInfile> ole(copy ? gsf_infile_msole_new(copy.get(), nullptr) : nullptr);
    if (!ole) return file;
    CompoundFile relinked = Opened(copy.get(), std::move(ole));
    // What the file itself lacks first, then what reading the copy found.
    std::vector<StreamDamage> damage = std::move(file.damage);
    for (StreamDamage &d : relinked.damage)
        if (!d.unreachable && std::none_of(damage.begin(), damage.end(),
                                           [&](const StreamDamage &k) { return k.path == d.path; }))
            damage.push_back(std::move(d));
    relinked.damage = std::move(damage);
    return relinked;
}

// What libgsf reads of the mended copy of a file it refused, with the
// loss named; no root when it refuses the copy too.
CompoundFile OpenMended(GsfInput *input) {
    std::optional<std::vector<uint8_t>> bytes = WholeInput(input);
    std::optional<MendedFile> mended = bytes ? MendCompound(std::move(*bytes)) : std::nullopt;
    if (!mended) return {};
    GObjectPtr<GsfInput> copy = InputOver(mended->bytes);
    GObjectPtr<GsfInfile> ole(copy ? gsf_infile_msole_new(copy.get(), nullptr) : nullptr);
    if (!ole) return {};
    CompoundFile file = Relinked(Opened(copy.get(), std::move(ole)), copy.get());
    if (mended->tablesCut) {
        StreamDamage tables;
        tables.tablesTruncated = true;
        file.damage.insert(file.damage.begin(), tables);
    }
    return file;
}

// The compound file over `input`: one whose directory libgsf is not to be
// given (DirectoryRefusal), or whose header libgsf cannot follow even
// mended, is damaged when it starts as a compound file does, and no
// compound file otherwise.
CompoundFile OpenOver(GObjectPtr<GsfInput> input) {
    CompoundFile file;
    const bool signature = HasSignature(input.get());
    if (std::string refusal = signature ? DirectoryRefusal(input.get()) : std::string();
        !refusal.empty()) {
        file.failure = FileFailure::Damaged;
        file.message = std::move(refusal);
        return file;
    }
    GError *rawError = nullptr;
    GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &rawError));
    GErrorPtr oleError(rawError);
    if (ole) return Relinked(Opened(input.get(), std::move(ole)), input.get());
    if (signature) {
        if (CompoundFile mended = OpenMended(input.get()); mended.root) return mended;
        file.failure = FileFailure::Damaged;
        file.message = ErrorText(oleError.get(), "its tables cannot be read");
    } else {
        file.failure = FileFailure::NotCompound;
        file.message = ErrorText(oleError.get(), "not a compound file");
    }
    return file;
}

}  // namespace

CompoundFile OpenCompoundFile(const std::string &path) {
    InitGsf();
    CompoundFile file;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        file.failure = FileFailure::Unreadable;
        file.message = std::strerror(errno);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.failure = FileFailure::Unreadable;
        file.message = "not a regular file";
        return file;
    }
    GError *rawError = nullptr;
    GObjectPtr<GsfInput> input(gsf_input_stdio_new(path.c_str(), &rawError));
    GErrorPtr inputError(rawError);
    if (!input) {
        file.failure = FileFailure::Unreadable;
        file.message = ErrorText(inputError.get(), "cannot be read");
        return file;
    }
    if (const auto at = RootSiblingsToClear(input.get()))
        if (GObjectPtr<GsfInput> cleared = MappedWithRootSiblingsCleared(path, *at))
            input = std::move(cleared);
    return OpenOver(std::move(input));
}

CompoundFile OpenCompoundBytes(const std::vector<uint8_t> &bytes) {
    InitGsf();
    // libgsf frees the copy with the input.
    auto *copy = static_cast<guint8 *>(g_malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
    GObjectPtr<GsfInput> input(gsf_input_memory_new(copy, static_cast<gsf_off_t>(bytes.size()), TRUE));
    if (!input) {
        g_free(copy);
        CompoundFile file;
        file.failure = FileFailure::Unreadable;
        file.message = "cannot be read";
        return file;
    }
    // The input reads the copy as it is when read: clearing it now is seen.
    if (const auto at = RootSiblingsToClear(input.get())) ClearRootSiblings(copy, *at);
    return OpenOver(std::move(input));
}

}  // namespace mpphost
