// The least a converter of a schedule must do, as a yardstick for mppdump:
// read every stream of the compound file once with libgsf, then write as
// many bytes as the conversion wrote, in as many records, each of 199
// formatted numbers.
//   read_floor FILE RECORDS BYTES > /dev/null
#include <gsf/gsf.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::size_t ReadAll(GsfInput *input, std::vector<guint8> &buffer) {
    GsfInfile *infile = GSF_IS_INFILE(input) ? GSF_INFILE(input) : nullptr;
    std::size_t total = 0;
    if (infile != nullptr && gsf_infile_num_children(infile) >= 0) {
        for (int i = 0; i < gsf_infile_num_children(infile); ++i) {
            GsfInput *child = gsf_infile_child_by_index(infile, i);
            if (child == nullptr) continue;
            total += ReadAll(child, buffer);
            g_object_unref(child);
        }
        return total;
    }
    while (gsf_input_remaining(input) > 0) {
        const auto n = static_cast<std::size_t>(std::min<gsf_off_t>(gsf_input_remaining(input), 1 << 16));
        if (gsf_input_read(input, n, buffer.data()) == nullptr) break;
        total += n;
    }
    return total;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: read_floor FILE RECORDS BYTES\n");
        return 2;
    }
    const unsigned long records = std::strtoul(argv[2], nullptr, 10);
    const unsigned long bytes = std::strtoul(argv[3], nullptr, 10);
    GError *error = nullptr;
    GsfInput *file = gsf_input_stdio_new(argv[1], &error);
    if (file == nullptr) return 3;
    GsfInfile *root = gsf_infile_msole_new(file, &error);
    if (root == nullptr) return 4;
    std::vector<guint8> buffer(1 << 16);
    const std::size_t read = ReadAll(GSF_INPUT(root), buffer);

    // Each record formats its 199 numbers and is then cut or padded to its
    // share of BYTES, so that exactly BYTES are written whatever the records
    // of the conversion weigh.
    const unsigned long rows = std::max(records, 1ul);
    std::string out, record;
    unsigned long written = 0;
    char digits[32];
    for (unsigned long r = 0; r < rows; ++r) {
        record.clear();
        for (int f = 0; f < 199; ++f) {
            const unsigned long value = r * 199 + static_cast<unsigned long>(f);
            record.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
            record += ',';
        }
        const unsigned long share = bytes / rows + (r < bytes % rows ? 1 : 0);
        if (share == 0) continue;
        record.resize(share - 1, ' ');
        record += '\n';
        out += record;
        if (out.size() >= (1 << 16)) {
            written += std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    written += std::fwrite(out.data(), 1, out.size(), stdout);
    std::fprintf(stderr, "read_floor: %zu bytes read, %lu written\n", read, written);
    g_object_unref(root);
    g_object_unref(file);
    return 0;
}
