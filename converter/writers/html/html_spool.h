// Bytes written once and read back from the start, as often as needed: in
// a temporary file, so that a page of many rows does not hold them in
// memory, or in memory where no temporary file can be made (or where asked).
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace mppdump {

class HtmlSpool {
public:
    explicit HtmlSpool(bool inMemory = false);
    ~HtmlSpool();
    HtmlSpool(const HtmlSpool &) = delete;
    HtmlSpool &operator=(const HtmlSpool &) = delete;

    void Write(std::string_view bytes);
    // A text that Text reads back: its size, then its bytes.
    void WriteText(std::string_view text);

    // Reading goes back to the first byte.
    void Rewind();
    // The next text written with WriteText; empty after the end.
    std::string_view Text();
    // Everything written, from the first byte.
    void CopyTo(std::ostream &out);

    // A write or read of the file failed (a full disk): what was read back
    // is not all that was written.
    bool Failed() const { return failed_; }

private:
    bool Read(char *into, std::size_t size);

    std::FILE *file_ = nullptr;
    std::string memory_;  // where there is no file
    std::size_t at_ = 0;  // reading, in memory_
    bool writing_ = true;
    bool failed_ = false;
    std::string text_;    // the text Text gave
};

}  // namespace mppdump
