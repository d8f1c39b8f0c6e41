#include "storage/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "diagnostics.h"
#include "storage/directory_check.h"
#include "storage/gobject_ptr.h"

namespace mpphost {
namespace {

class GsfNode final : public Node {
public:
    explicit GsfNode(GObjectPtr<GsfInput> input) : input_(std::move(input)) {
        storage_ = GSF_IS_INFILE(input_.get()) &&
                   gsf_infile_num_children(GSF_INFILE(input_.get())) >= 0;
    }

    bool IsStorage() const override { return storage_; }

    std::unique_ptr<Node> OpenChild(std::string_view name, bool storage) override {
        if (!storage_) return nullptr;
        const std::string wanted(name);
        GObjectPtr<GsfInput> child(
            gsf_infile_child_by_name(GSF_INFILE(input_.get()), wanted.c_str()));
        if (!child) return nullptr;
        auto node = std::make_unique<GsfNode>(std::move(child));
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
        // gsf_input_seek reports failure as TRUE.
        if (gsf_input_seek(input_.get(), static_cast<gsf_off_t>(offset), G_SEEK_SET)) return -1;
        // A read asking for more than remains fails outright: ask for what is there.
        const uint64_t left = size - offset;
        const std::size_t n = count < left ? count : static_cast<std::size_t>(left);
        if (n == 0) return 0;
        if (gsf_input_read(input_.get(), n, static_cast<guint8 *>(buffer)) != nullptr)
            return static_cast<std::ptrdiff_t>(n);
        // Part of the bytes cannot be had (a chain that ends early, a sector
        // past the file): deliver those before the first that fails, in
        // pieces of the smallest sector, and let the next read fail.
        constexpr std::size_t kPiece = 64;
        std::size_t got = 0;
        while (got < n) {
            const std::size_t piece = std::min(kPiece, n - got);
            if (gsf_input_seek(input_.get(), static_cast<gsf_off_t>(offset + got), G_SEEK_SET) ||
                gsf_input_read(input_.get(), piece, static_cast<guint8 *>(buffer) + got) == nullptr)
                break;
            got += piece;
        }
        return got == 0 ? -1 : static_cast<std::ptrdiff_t>(got);
    }

private:
    GObjectPtr<GsfInput> input_;
    bool storage_ = false;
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

// The compound file over `input`: one whose header libgsf cannot follow is
// damaged (truncated, or its tables broken) when it starts as a compound
// file does, and no compound file otherwise.
CompoundFile OpenOver(GObjectPtr<GsfInput> input) {
    CompoundFile file;
    GError *rawError = nullptr;
    GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &rawError));
    GErrorPtr oleError(rawError);
    if (!ole) {
        if (HasSignature(input.get())) {
            file.failure = FileFailure::Damaged;
            file.message = ErrorText(oleError.get(), "its tables cannot be read");
        } else {
            file.failure = FileFailure::NotCompound;
            file.message = ErrorText(oleError.get(), "not a compound file");
        }
        return file;
    }
    file.damage = CheckDirectory(input.get(), ole.get());
    file.root = std::make_unique<GsfNode>(GObjectPtr<GsfInput>(GSF_INPUT(ole.release())));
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
    return OpenOver(std::move(input));
}

}  // namespace mpphost
