// The workbook reader: a small program of its own, without Qt, that reads
// the active sheet of a .xls or .xlsx workbook into the answer block the
// program hands it as descriptor 3.
//
//   kalvora_reader WORKBOOK MEMORY_BYTES ANSWER_BYTES
//
// It bounds its own address space first (the program bounds its time),
// tells the workbook's kind by its first bytes, and writes its status to
// its standard output: "D" when the sheet is in the block, "F" and the
// reason when the workbook cannot be read.

#include "platform/biff_sheet.h"
#include "platform/sanitizer_build.h"
#include "platform/sheet_answer.h"
#include "platform/sheet_cells.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kBlock = 3;

// The status, then the end: no exit handlers run (nothing is left to
// flush, and a leak checker has nothing to say about a process that ends).
[[noreturn]] void Finish(bool done, const std::string& why) {
    const std::string status = done ? std::string("D") : "F" + why;
    const char* p = status.data();
    size_t n = status.size();
    while (n > 0) {
        const ssize_t w = ::write(1, p, n);
        if (w <= 0) break;
        p += w;
        n -= static_cast<size_t>(w);
    }
    ::_exit(0);
}

enum class Kind { Xls, Xlsx, Other };

Kind WorkbookKind(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Kind::Other;
    unsigned char b[8] = {};
    ssize_t got = 0;
    while (got < 8) {
        const ssize_t r = ::read(fd, b + got, static_cast<size_t>(8 - got));
        if (r <= 0) break;
        got += r;
    }
    ::close(fd);
    static const unsigned char kOle2[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (got == 8 && std::memcmp(b, kOle2, 8) == 0) return Kind::Xls;
    if (got >= 4 && std::memcmp(b, "PK\x03\x04", 4) == 0) return Kind::Xlsx;
    return Kind::Other;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Finish(false, "the reader was started without its workbook");
    const unsigned long long memory = std::strtoull(argv[2], nullptr, 10);
    const unsigned long long answer = std::strtoull(argv[3], nullptr, 10);
#ifndef KALVORA_NO_ADDRESS_LIMIT
    // A sanitizer reserves far more address space than any bound would
    // allow, so the bound is set only in a plain build.
    const rlimit mem{memory, memory};
    ::setrlimit(RLIMIT_AS, &mem);
#else
    (void)memory;
#endif
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::string why;
    bool ok = false;
    try {
        kalvora::sheet::AnswerSink sink(kBlock, answer);
        switch (WorkbookKind(argv[1])) {
        case Kind::Xls: ok = kalvora::sheet::ReadXlsSheet(argv[1], sink, &why); break;
        case Kind::Xlsx: ok = kalvora::sheet::ReadXlsxSheet(argv[1], sink, &why); break;
        case Kind::Other: why = "it is neither a .xls nor a .xlsx workbook"; break;
        }
        ok = ok && sink.Finish(&why);
    } catch (const std::bad_alloc&) {
        ok = false;
        why = "it needs more memory than a workbook may take";
    } catch (...) {
        ok = false;
        why = "the work failed";
    }
    Finish(ok, why);
}
