// Elements written to a std::ostream or to a C stream, indented by tabs,
// each text escaped and made valid UTF-8 as XML 1.0 wants it. The bytes are
// gathered in a buffer of the writer's own and handed on a block at a time:
// a schedule's XML is mostly short elements, which a general writer's
// per-call buffering and list of open elements would make the cost of.
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mppdump {

class XmlOut {
public:
    // Writes to `out`.
    explicit XmlOut(std::ostream &out);
    // Writes to `file`, a fragment without declaration.
    explicit XmlOut(std::FILE *file);
    ~XmlOut();
    XmlOut(const XmlOut &) = delete;
    XmlOut &operator=(const XmlOut &) = delete;

    void StartDocument();
    void EndDocument();
    // `name` is kept until the element's End: a constant of the caller's.
    void Start(const char *name);
    void Attribute(const char *name, const char *value);
    void End();
    // <name>text</name>; a text that is not valid UTF-8 has each stray byte
    // replaced, one beyond `maxLength` characters is cut there.
    void Text(const char *name, std::string_view text, std::size_t maxLength = 0);
    // <name>text</name> of a text that needs no escape and no check: digits,
    // a date, a span.
    void Plain(const char *name, std::string_view text);
    void Number(const char *name, long long value);
    void Decimal(const char *name, double value);
    void Flag(const char *name, bool value) { Number(name, value ? 1 : 0); }
    void Flush();
    // False once a write failed.
    bool Good() const { return good_; }

private:
    // Ends an open start tag (">" and a line) before a child element.
    void CloseStartTag() {
        if (startTagOpen_) EndStartTag();
    }
    void EndStartTag();
    void Indent();
    void Escaped(std::string_view text);
    // `size` bytes at the buffer's end, spilling it first where they do not
    // fit; null for more than the buffer holds.
    char *Room(std::size_t size) {
        if (size > kCapacity - used_) Spill();
        if (size > kCapacity) return nullptr;
        char *const at = buffer_.get() + used_;
        used_ += size;
        return at;
    }
    // Writes the element in one piece; false where it does not fit the buffer.
    bool Whole(const char *name, std::size_t nameSize, std::string_view text);
    // An element in one piece: its indent and start tag, with room for
    // `textSize` bytes after them (null where they do not fit the buffer);
    // then its end tag after the text that ends at `at`.
    char *Head(const char *name, std::size_t nameSize, std::size_t textSize);
    void Tail(char *at, const char *name, std::size_t nameSize);
    void Put(std::string_view bytes);
    void Put(char c) { Put(std::string_view(&c, 1)); }
    // Hands `bytes` on to the stream or the file.
    void Pass(std::string_view bytes);
    void Spill();

    static constexpr std::size_t kSpillAt = 1 << 16;
    // What is gathered up to the spill, and room for an element after it.
    static constexpr std::size_t kCapacity = kSpillAt + (1 << 14);
    // Bytes after the capacity that a write may fill and not keep.
    static constexpr std::size_t kSlack = 16;
    std::ostream *stream_ = nullptr;
    std::FILE *file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    // The open elements' names (the writer's own constants) and whether each
    // holds an element yet.
    struct Open {
        const char *name;
        bool children;
    };
    std::vector<Open> open_;
    bool startTagOpen_ = false;
    bool good_ = true;
};

// A short text formed in place (a date, a span), without a heap allocation.
struct ShortText {
    char text[40];
    std::size_t size = 0;
    std::string_view View() const { return {text, size}; }
    bool Empty() const { return size == 0; }
};

// The valid UTF-8 of `text`, each stray byte and each character XML 1.0
// does not allow replaced by U+FFFD, cut after `maxLength` characters
// (0: no limit).
std::string XmlSafeText(std::string_view text, std::size_t maxLength);

// "PT8H0M0S": a span of `hours` as xsd:duration, to the second; "-PT..." for
// a negative span.
std::string IsoDuration(double hours);
ShortText IsoDurationText(double hours);
// "2014-10-29T08:00:00" of a cell's "YYYY-MM-DDTHH:MM" or "YYYY-MM-DD"
// (midnight); "" for anything else.
std::string XmlDateTime(std::string_view date);
ShortText XmlDateTimeText(std::string_view date);
// "08:00:00" of minutes after midnight; the day's end (1440) is
// "00:00:00", as the program writes it; "" outside 0-1440.
std::string XmlTime(int minutes);
// The shortest decimal text of `value` that reads back as it, at most 6
// decimals ("0.75", "100").
std::string DecimalText(double value);

}  // namespace mppdump
