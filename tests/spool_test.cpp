// The bytes a conversion holds back come back as written, whether they
// stayed in memory, went to the temporary file or were split between the
// two, and when no temporary file can be made.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/spool.h"

namespace {

// Pieces of many sizes, one of them larger than the window the spool reads
// its file through, each of its own bytes.
std::vector<std::string> Pieces() {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < 300; ++i) pieces.emplace_back(i % 7 == 0 ? 0 : 1 + i * 13 % 97, static_cast<char>('a' + i % 26));
    pieces.emplace_back(std::size_t{5} << 19, 'Z');
    for (std::size_t i = 0; i < 50; ++i) pieces.emplace_back(i + 1, static_cast<char>('0' + i % 10));
    return pieces;
}

// Writes the pieces, a byte then the rest of each, and reads them back the
// same way; the bytes in the file after the writing.
uint64_t RoundTrip(mppdump::Spool &spool, const std::vector<std::string> &pieces) {
    for (const std::string &piece : pieces) {
        if (piece.empty()) continue;
        spool.WriteByte(static_cast<uint8_t>(piece[0]));
        spool.Write(piece.data() + 1, piece.size() - 1);
    }
    spool.Rewind();
    for (const std::string &piece : pieces) {
        if (piece.empty()) continue;
        const char *first = spool.Read(1);
        EXPECT_NE(first, nullptr);
        if (first == nullptr) break;
        EXPECT_EQ(*first, piece[0]);
        const char *rest = spool.Read(piece.size() - 1);
        EXPECT_NE(rest, nullptr);
        if (rest == nullptr) break;
        EXPECT_EQ(std::string(rest, piece.size() - 1), piece.substr(1)) << "a piece of " << piece.size();
    }
    EXPECT_EQ(spool.Read(1), nullptr) << "bytes after the last written";
    return spool.InFile();
}

uint64_t Total(const std::vector<std::string> &pieces) {
    uint64_t total = 0;
    for (const std::string &piece : pieces) total += piece.size();
    return total;
}

TEST(Spool, GivesBackWhatWasWrittenWhereverItWasKept) {
    const std::vector<std::string> pieces = Pieces();
    const struct {
        std::size_t memoryLimit;
        bool inFile;
    } cases[] = {
        {std::size_t{64} << 20, false},  // all in memory
        {1, true},                       // every byte past the first to the file
        {1000, true},                    // to the file in many writes, the last ones in memory
        {std::size_t{2} << 20, true},    // the large piece overflows it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("memory limit " + std::to_string(c.memoryLimit));
        mppdump::Spool spool(c.memoryLimit);
        const uint64_t inFile = RoundTrip(spool, pieces);
        EXPECT_EQ(inFile > 0, c.inFile);
        EXPECT_LE(inFile, Total(pieces));
    }
}

TEST(Spool, WithoutATemporaryFileKeepsAllInMemory) {
    const char *was = std::getenv("TMPDIR");
    const std::optional<std::string> saved = was != nullptr ? std::optional<std::string>(was) : std::nullopt;
    setenv("TMPDIR", "/nonexistent/mppdump-spool-test", 1);
    {
        mppdump::Spool spool(16);
        EXPECT_EQ(RoundTrip(spool, Pieces()), 0u);
    }
    if (saved) setenv("TMPDIR", saved->c_str(), 1); else unsetenv("TMPDIR");
}

// A file that stops growing part way, as on a full disk: what it took is
// read from it, the rest from memory.
TEST(Spool, AFileThatCannotGrowKeepsTheRestInMemory) {
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    constexpr rlim_t kFileBytes = 10000;
    if (was.rlim_max != RLIM_INFINITY && was.rlim_max < kFileBytes) GTEST_SKIP() << "files are kept smaller here";
    const auto signalWas = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    rlimit small = was;
    small.rlim_cur = kFileBytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    uint64_t inFile = 0;
    {
        mppdump::Spool spool(100);
        inFile = RoundTrip(spool, Pieces());
    }
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, signalWas);
    EXPECT_GT(inFile, 0u);
    EXPECT_LE(inFile, kFileBytes);
}

TEST(Spool, AnEmptySpoolReadsNothing) {
    mppdump::Spool spool;
    spool.Rewind();
    EXPECT_EQ(spool.Read(1), nullptr);
    EXPECT_NE(spool.Read(0), nullptr);
}

}  // namespace
