#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <csv.h>

namespace batch {

// Reads CSV records with one libcsv parser for the whole input, which decides where
// fields and records end; this keeps count of the lines, keeps the first six
// fields of a record (five texts and a gap's) up to kRecordLimit and counts the others.
class CsvReader {
public:
    explicit CsvReader(std::istream& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record but a header, encoded (see csv_record.h), valid until the next
    // call; false when the input has ended or cannot be read.
    bool read(std::string_view& encoded);

private:
    struct Record {
        std::uint64_t firstLine = 0;
        std::uint64_t lastLine = 0;
        std::uint64_t fieldLine = 0;  // where its last field began: where a quote left open opened
        std::size_t bytes = 0;        // line ends included
        std::size_t lineEnd = 0;      // bytes of those that end it
        std::size_t fields = 0;
        std::array<std::size_t, 6> sizes{};  // of the first six fields, kept in kept_
        bool utf8 = true;
        bool misplacedQuote = false;
        bool crAlone = false;
        bool crPending = false;  // a CR ended libcsv's row: a line end if an LF follows
        bool openQuote = false;
        bool ended = false;
        bool plain = false;  // encoded whole, in place (see encodePlainLine)
        bool tooLong() const noexcept;
    };

    void startParser();
    bool readRecord();
    // Takes a whole line that holds no quote and no CR but its line end as a record:
    // the first line split here, as libcsv would split it, for the header; every
    // other encoded whole, for the answering thread to split. False, untouched, for
    // any other line.
    bool splitPlainLine(std::string_view line);
    void feed(std::string_view bytes);
    void restartUnquoted(char offending);
    void emptyFieldBuffer();
    template <typename Bytes>
    void inject(const Bytes& bytes);
    std::size_t parse(std::string_view bytes);
    void endAtInputEnd();
    static void onField(void* text, std::size_t size, void* self);
    static void onRowEnd(int c, void* self);
    void field(std::string_view text);
    void rowEnd(int c);
    void keep(std::string_view text);
    std::array<std::string_view, 6> views() const;
    std::optional<std::string> problem() const;
    void encode(const std::optional<std::string>& problem);

    std::istream& in_;
    csv_parser parser_;
    // Room for a piece and, before it, the head of a plain line (kPlainLineHead).
    std::unique_ptr<char[]> pieceRoom_;
    char* piece_;
    std::string_view plainLine_;
    std::uint64_t line_ = 0;  // of the piece being fed; 0 before the first
    bool atLineStart_ = true;
    bool injecting_ = false;  // the bytes fed are not the input's: their fields and rows are dropped
    std::size_t injectedFields_ = 0;
    Record record_;
    std::string kept_;  // the record as handed on: while it is read, the header's room and the texts so far
};

}  // namespace batch
