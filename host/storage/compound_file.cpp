#include "storage/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "diagnostics.h"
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
        if (gsf_input_read(input_.get(), n, static_cast<guint8 *>(buffer)) == nullptr) return -1;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    GObjectPtr<GsfInput> input_;
    bool storage_ = false;
};

std::string ErrorText(GError *error, const char *fallback) {
    return error != nullptr && error->message != nullptr ? error->message : fallback;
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
    rawError = nullptr;
    GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &rawError));
    GErrorPtr oleError(rawError);
    if (!ole) {
        file.failure = FileFailure::NotCompound;
        file.message = ErrorText(oleError.get(), "not a compound file");
        return file;
    }
    file.root = std::make_unique<GsfNode>(GObjectPtr<GsfInput>(GSF_INPUT(ole.release())));
    return file;
}

}  // namespace mpphost
