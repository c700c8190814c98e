#include "answer_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace cli {

namespace {

// The first byte from p on that a JSON string must escape (a quote, a backslash or a
// control character), or end. The guide's lines are long and nearly all their bytes
// pass, so eight are tested at once. After the xors a quote or backslash is a zero
// byte; subtracting 1 from each byte (0x20 from the word itself) borrows into the top
// bit of a byte that was below 1 (below 0x20), and ~word keeps that bit only for bytes
// below 0x80, which the xors leave alone. A borrow may also set the top bit of a
// clean neighbour, but only next to a byte that sets it honestly: the test is exact
// for "some byte of the word", which is all it is asked, and that word is then looked
// at byte by byte.
const char* firstToEscape(const char* p, const char* end) {
    constexpr std::uint64_t kEach = 0x0101010101010101U;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t borrows =
            (word - kEach * 0x20U) | ((word ^ (kEach * '"')) - kEach) | ((word ^ (kEach * '\\')) - kEach);
        if (borrows & ~word & (kEach * 0x80U)) break;
    }
    for (; p != end; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x20 || byte == '"' || byte == '\\') break;
    }
    return p;
}

// Writes one compact JSON line straight into its text: building a document tree first
// cost a batch about half its time in allocations and in the library's escaping, which
// works byte by byte. The bytes are those nlohmann's dump gives (its test holds it to
// them): lower-case \u00xx for the other control characters, UTF-8 passed through,
// doubles in the library's own digits and layout.
class JsonLine {
public:
    explicit JsonLine(std::size_t room) { text_.reserve(room); }

    std::string take() { return std::move(text_); }

    // Punctuation and keys, written as they stand: they never need escaping.
    void raw(std::string_view json) { text_ += json; }

    void null() { text_ += "null"; }

    // The answer's texts are well-formed UTF-8 (records are checked before they are
    // read), so only quotes, backslashes and control characters need escaping.
    void string(std::string_view value) {
        text_ += '"';
        const char* run = value.data();
        const char* const end = run + value.size();
        for (const char* p = firstToEscape(run, end); p != end; p = firstToEscape(run, end)) {
            text_.append(run, static_cast<std::size_t>(p - run));
            escape(static_cast<unsigned char>(*p));
            run = p + 1;
        }
        text_.append(run, static_cast<std::size_t>(end - run));
        text_ += '"';
    }

    void number(std::int32_t value) {
        char digits[12];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    void number(double value) {
        if (!std::isfinite(value)) {
            null();
            return;
        }
        char digits[32];
        text_.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
    }

    template <class T>
    void orNull(const std::optional<T>& value) {
        if (value) {
            put(*value);
        } else {
            null();
        }
    }

private:
    void put(std::int32_t value) { number(value); }
    void put(double value) { number(value); }
    void put(const calc::ExtendedValue& value) { string(value.decimal); }
    void put(const char* value) { string(value); }

    void escape(unsigned char byte) {
        const auto pair = [&](char c) {
            const char escaped[] = {'\\', c};
            text_.append(escaped, sizeof escaped);
        };
        switch (byte) {
            case '"': return pair('"');
            case '\\': return pair('\\');
            case '\b': return pair('b');
            case '\f': return pair('f');
            case '\n': return pair('n');
            case '\r': return pair('r');
            case '\t': return pair('t');
            default: break;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
        text_.append(escaped, sizeof escaped);
    }

    std::string text_;
};

const char* pathName(calc::Path path) {
    switch (path) {
        case calc::Path::ImpossibleCar: return "impossibleCar";
        case calc::Path::HalfWidthBeyondRadius: return "halfWidthBeyondRadius";
        case calc::Path::Normal: break;
    }
    return "normal";
}

// Room for the whole line at once, with its line end: the texts unescaped, and the
// keys, figures and working values, which take under 400 bytes.
std::size_t roomFor(const Answer& answer) {
    std::size_t room = 512;
    for (const std::string& line : answer.lines) room += line.size() + 3;
    if (answer.failure) room += answer.failure->kind.size() + answer.failure->message.size();
    return room;
}

}  // namespace

std::string answerJson(const Answer& answer) {
    const calc::Working& w = answer.working;
    JsonLine json(roomFor(answer));
    json.raw(R"({"lines":[)");
    for (std::size_t i = 0; i < answer.lines.size(); ++i) {
        if (i != 0) json.raw(",");
        json.string(answer.lines[i]);
    }
    json.raw(R"(],"error":)");
    if (answer.failure) {
        json.raw(R"({"kind":)");
        json.string(answer.failure->kind);
        json.raw(R"(,"message":)");
        json.string(answer.failure->message);
        json.raw("}");
    } else {
        json.null();
    }
    json.raw(R"(,"minimumSpace":)");
    json.orNull(w.minimumSpace);
    json.raw(R"(,"startOffset":)");
    json.orNull(w.startOffset);
    json.raw(R"(,"startSide":)");
    json.orNull(w.side ? std::optional(calc::sideWord(*w.side)) : std::nullopt);
    json.raw(R"(,"turningDegrees":)");
    json.orNull(w.turningDegrees);
    json.raw(R"(,"working":{"rm":)");
    json.orNull(w.rm);
    json.raw(R"(,"Lmin":)");
    json.orNull(w.Lmin);
    json.raw(R"(,"X":)");
    json.orNull(w.X);
    json.raw(R"(,"XNarrowed":)");
    json.orNull(w.XNarrowed);
    json.raw(R"(,"alpha":)");
    json.orNull(w.alpha);
    json.raw(R"(,"path":)");
    json.orNull(w.path ? std::optional(pathName(*w.path)) : std::nullopt);
    json.raw(R"(,"F":)");
    json.orNull(w.F);
    json.raw(R"(,"alphaDegrees":)");
    json.orNull(w.alphaDegrees);
    json.raw("}}");
    return json.take();
}

}  // namespace cli
