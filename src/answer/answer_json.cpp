#include "answer/answer_json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <dragonbox/dragonbox.h>

#include "answer/manoeuvre_figures.h"
#include "wording/guide.h"

namespace answer {

namespace {

// The guide's lines are long and nearly all their bytes pass as they stand, so they are
// looked at sixteen at a time. GCC's and clang's vector types become SSE2, NEON or wasm
// SIMD where the target has them and plain words where it does not.
constexpr std::ptrdiff_t kBlock = 16;
using Block = unsigned char __attribute__((vector_size(kBlock)));

// Whether a JSON string must escape any of the kBlock bytes from p on.
bool blockNeedsEscape(const char* p) {
    Block bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    const auto flagged = (bytes < 0x20) | (bytes == '"') | (bytes == '\\');
    std::uint64_t halves[2];
    std::memcpy(halves, &flagged, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

bool needsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

// The decimal digits of n written at out, which has room for 20; returns how many: two
// at a time from a table, their count from the bit length and one comparison.
int writeDigits(char* out, std::uint64_t n) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr std::uint64_t kPowers[] = {1,
                                                10,
                                                100,
                                                1000,
                                                10000,
                                                100000,
                                                1000000,
                                                10000000,
                                                100000000,
                                                1000000000,
                                                10000000000,
                                                100000000000,
                                                1000000000000,
                                                10000000000000,
                                                100000000000000,
                                                1000000000000000,
                                                10000000000000000,
                                                100000000000000000,
                                                1000000000000000000,
                                                10000000000000000000u};
    // 1233 / 4096 lies just above log10(2): the count is this or one more.
    const int bits = 64 - std::countl_zero(n | 1);
    int k = bits * 1233 >> 12;
    k += n >= kPowers[k] ? 1 : 0;
    char* p = out + k;
    for (; n >= 100; n /= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (n % 100), 2);
    }
    if (n >= 10) {
        std::memcpy(p - 2, kPairs + 2 * n, 2);
    } else {
        p[-1] = static_cast<char>('0' + n);
    }
    return k;
}

// The layout of nlohmann's dump, which parkcalc's JSON keeps: fixed from 1e-4 to below
// 1e15, whole numbers with ".0"; else one digit, the others after a point, and "e", a
// sign and at least two digits, as printf's %g. Writes a positive finite double, not
// zero, from the shortest digits that read back to it (the closest of them, ties to
// even), which Dragonbox gives as an integer and a power of ten; returns the end.
// {fmt} runs the same algorithm but gives only a text, whose digits would have to be read
// back out of it, and the libc++ of Debian's emscripten has no std::to_chars for a double.
char* layOutNumber(char* out, double value) {
    const auto shortest = jkj::dragonbox::to_decimal(value, jkj::dragonbox::policy::sign::ignore);
    char digits[20];
    const int k = writeDigits(digits, shortest.significand);
    const int n = k + shortest.exponent;  // where the point goes after the first digit
    constexpr int kFixedFrom = -3, kFixedTo = 15;
    if (k <= n && n <= kFixedTo) {
        out = std::copy_n(digits, k, out);
        out = std::fill_n(out, n - k, '0');
        return std::copy_n(".0", 2, out);
    }
    if (0 < n && n <= kFixedTo) {
        out = std::copy_n(digits, n, out);
        *out++ = '.';
        return std::copy_n(digits + n, k - n, out);
    }
    if (kFixedFrom <= n && n <= 0) {
        out = std::copy_n("0.", 2, out);
        out = std::fill_n(out, -n, '0');
        return std::copy_n(digits, k, out);
    }
    *out++ = digits[0];
    if (k > 1) {
        *out++ = '.';
        out = std::copy_n(digits + 1, k - 1, out);
    }
    const int power = n - 1;
    *out++ = 'e';
    *out++ = power < 0 ? '-' : '+';
    if (power > -10 && power < 10) *out++ = '0';
    return std::to_chars(out, out + 3, power < 0 ? -power : power).ptr;
}

// Writes one compact JSON line straight into a buffer: a document tree would cost a
// batch allocations and the library's escaping, which works byte by byte, and
// appending each piece to a string a call and a capacity check (docs/benchmarks.md).
// The bytes are those nlohmann's dump gives (its test holds it to them): lower-case
// \u00xx for the other control characters, UTF-8 passed through, doubles in the
// library's layout (see layOutNumber), but always with the shortest digits.
class JsonLine {
public:
    // Room for a line's keys, punctuation, figures and names and its line end, which
    // take about 350 bytes at most.
    static constexpr std::size_t kPieces = 384;

    // Writes after the end of text. room: for the line as it would be if no byte needed
    // escaping; each escape widens it by the bytes it adds, so that nothing else need
    // check for room.
    JsonLine(std::string& text, std::size_t room) : text_(text), start_(text.size()) {
        text_.resize(start_ + room);
        next_ = text_.data() + start_;
    }

    // Ends text after the line, which is then complete.
    void finish() { text_.resize(static_cast<std::size_t>(next_ - text_.data())); }

    // Punctuation and keys, written as they stand: they never need escaping, and their
    // lengths are known when compiling, so that each is copied by a few moves.
    template <std::size_t N>
    void raw(const char (&json)[N]) {
        std::memcpy(next_, json, N - 1);
        next_ += N - 1;
    }

    void null() { raw("null"); }

    // Room for bytes more than the room given.
    void room(std::size_t bytes) { widen(bytes); }

    // The answer's texts are well-formed UTF-8 (records are checked before they are
    // read), so only quotes, backslashes and control characters need escaping.
    void string(std::string_view value) {
        // A pointer of its own: one in the object the compiler reloads after every byte
        // written, since those bytes might be the object.
        char* out = next_;
        *out++ = '"';
        const char* const begin = value.data();
        const char* const end = begin + value.size();
        for (const char* in = begin; in != end;) {
            const char* bytewise = end;
            if (end - in >= kBlock) {
                if (!blockNeedsEscape(in)) {
                    std::memcpy(out, in, kBlock);
                    out += kBlock;
                    in += kBlock;
                    continue;
                }
                bytewise = in + kBlock;
            } else if (end - begin >= kBlock && !blockNeedsEscape(end - kBlock)) {
                // The rest as the text's last whole block, which overlaps bytes copied
                // already: they were copied as they stand, since none needs escaping.
                out -= kBlock - (end - in);
                std::memcpy(out, end - kBlock, kBlock);
                out += kBlock;
                break;
            }
            // A block with a byte to escape, or the rest of the text after the last one.
            for (; in != bytewise; ++in) {
                const auto byte = static_cast<unsigned char>(*in);
                if (needsEscape(byte)) {
                    next_ = out;
                    escape(byte);
                    out = next_;
                } else {
                    *out++ = static_cast<char>(byte);
                }
            }
        }
        *out++ = '"';
        next_ = out;
    }

    // A line of the guide: as it stands where no guide line needs escaping.
    void guideLine(std::string_view line) {
        if (!guideLinesNeedNoEscapes()) {
            string(line);
            return;
        }
        char* out = next_;
        *out++ = '"';
        std::memcpy(out, line.data(), line.size());
        out += line.size();
        *out++ = '"';
        next_ = out;
    }

    void number(std::int32_t value) {
        constexpr std::size_t kDigits = 11;
        next_ = std::to_chars(next_, next_ + kDigits, value).ptr;
    }

    void number(std::int64_t value) {
        constexpr std::size_t kDigits = 20;
        next_ = std::to_chars(next_, next_ + kDigits, value).ptr;
    }

    void boolean(bool value) {
        if (value) {
            raw("true");
        } else {
            raw("false");
        }
    }

    // Told apart by its bits, not by comparisons in the host's unit, which under
    // denormals-are-zero take a subnormal for zero.
    void number(double value) {
        constexpr std::uint64_t kSign = std::uint64_t{1} << 63, kExponent = std::uint64_t{0x7FF} << 52;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        if ((bits & kExponent) == kExponent) {
            null();
            return;
        }
        if ((bits & kSign) != 0) *next_++ = '-';
        next_ = (bits & ~kSign) == 0 ? std::copy_n("0.0", 3, next_) : layOutNumber(next_, value);
    }

    // A name that never needs escaping, such as a side's or a path's.
    void name(const char* text) { put(text); }

    template <class T>
    void orNull(const std::optional<T>& value) {
        if (value) {
            put(*value);
        } else {
            null();
        }
    }

    // {"kind","message"} for a failure, null without one.
    void failureOrNull(const std::optional<Failure>& failure) {
        if (!failure) {
            null();
            return;
        }
        raw(R"({"kind":)");
        string(failure->kind);
        raw(R"(,"message":)");
        string(failure->message);
        raw("}");
    }

private:
    void put(std::int32_t value) { number(value); }
    void put(std::int64_t value) { number(value); }
    void put(double value) { number(value); }
    void put(const calc::ExtendedValue& value) { string(value.decimal); }
    // The names of sides and paths, which never need escaping.
    void put(const char* name) {
        const std::size_t length = std::strlen(name);
        *next_++ = '"';
        next_ = std::copy_n(name, length, next_);
        *next_++ = '"';
    }

    // Whether no line of the guide holds a byte a JSON string escapes: the figures are
    // digits and a sign, so it is enough that the words are free of them, in the
    // core's German for the right, for every line it emits, once.
    static bool guideLinesNeedNoEscapes() {
        static const bool none = [] {
            using namespace wording;
            constexpr Language kGerman = Language::German;
            const auto free = [](std::string_view line) {
                return std::none_of(line.begin(), line.end(), [](char c) { return needsEscape(static_cast<unsigned char>(c)); });
            };
            return free(impossibleCar(kGerman)) && free(minimumSpace(-1, kGerman)) &&
                   free(startingPosition(-1, Side::Ahead, kGerman, Kerb::Right)) &&
                   free(startingPosition(-1, Side::Behind, kGerman, Kerb::Right)) && free(turning(-1, kGerman)) &&
                   free(counterSteer(kGerman));
        }();
        return none;
    }

    // Apart from string, whose loop stays lean: escapes are rare.
    [[gnu::noinline]] void escape(unsigned char byte) {
        char named = 0;
        switch (byte) {
            case '"': named = '"'; break;
            case '\\': named = '\\'; break;
            case '\b': named = 'b'; break;
            case '\f': named = 'f'; break;
            case '\n': named = 'n'; break;
            case '\r': named = 'r'; break;
            case '\t': named = 't'; break;
            default: break;
        }
        if (named != 0) {
            write({'\\', named});
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            write({'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xFU]});
        }
    }

    // An escape in place of the byte, for which the room had held one byte.
    template <std::size_t N>
    void write(const char (&escaped)[N]) {
        widen(N - 1);
        std::memcpy(next_, escaped, N);
        next_ += N;
    }

    // Widens the room by the bytes an escape adds, from what earlier widening left over:
    // the text grows by half at a time, so that many escapes cost few copies.
    void widen(std::size_t bytes) {
        if (spare_ < bytes) {
            const auto used = static_cast<std::size_t>(next_ - text_.data());
            const std::size_t more = (text_.size() - start_) / 2 + bytes;
            text_.resize(text_.size() + more);
            next_ = text_.data() + used;
            spare_ += more;
        }
        spare_ -= bytes;
    }

    std::string& text_;
    std::size_t start_;       // where the line begins in text_
    char* next_;              // where the next byte goes
    std::size_t spare_ = 0;  // bytes of text_ past the room
};

const char* pathName(calc::Path path) {
    switch (path) {
        case calc::Path::ImpossibleCar: return "impossibleCar";
        case calc::Path::HalfWidthBeyondRadius: return "halfWidthBeyondRadius";
        case calc::Path::Normal: break;
    }
    return "normal";
}

// The members of the answer's manoeuvre: its coverage, its clearances and, with a gap,
// the gap's figures (see answer_json.h).
void appendManoeuvre(JsonLine& json, const ManoeuvreFigures& figures, const std::optional<Gap>& gap) {
    json.raw(R"("coverage":)");
    json.name(coverageToken(figures.coverage));
    json.raw(R"(,"clearances":)");
    if (const auto& c = figures.clearances) {
        json.raw(R"({"laneWidth":)");
        json.number(c->laneWidth);
        json.raw(R"(,"rearOverKerb":)");
        json.number(c->rearOverKerb);
        json.raw(R"(,"firstArcHitsFrontCar":)");
        json.boolean(c->firstArcHitsFrontCar);
        json.raw(R"(,"minimumSafeDistance":)");
        json.orNull(c->minimumSafeDistance);
        json.raw(R"(,"asPrinted":{"kerbDistance":)");
        json.number(c->asPrinted.kerbDistance);
        json.raw(R"(,"frontOverlap":)");
        json.number(c->asPrinted.frontOverlap);
        json.raw("}}");
    } else {
        json.null();
    }
    if (!gap) return;
    json.raw(R"(,"gap":{"error":)");
    json.failureOrNull(gap->failure);
    const std::optional<manoeuvre::GapFit>& fit = figures.gapFit;
    const bool fits = fit && fit->moves.verdict == manoeuvre::Verdict::Fits;
    const manoeuvre::InOneMove* one = fit && fit->inOneMove ? &*fit->inOneMove : nullptr;
    json.raw(R"(,"verdict":)");
    json.orNull(fit ? std::optional(verdictToken(fit->moves.verdict)) : std::nullopt);
    json.raw(R"(,"moves":)");
    json.orNull(fits ? std::optional(std::int32_t{fit->moves.count}) : std::nullopt);
    json.raw(R"(,"gapForMoves":)");
    if (fit) {
        json.raw("[");
        json.number(fit->gapForMoves[0]);
        json.raw(",");
        json.number(fit->gapForMoves[1]);
        json.raw(",");
        json.number(fit->gapForMoves[2]);
        json.raw("]");
    } else {
        json.null();
    }
    json.raw(R"(,"minimumInTenths":)");
    json.orNull(fit ? std::optional(fit->minimumInTenths) : std::nullopt);
    json.raw(R"(,"endRearGap":)");
    json.orNull(one ? std::optional(one->endRearGap) : std::nullopt);
    json.raw(R"(,"endFrontGap":)");
    json.orNull(one ? std::optional(one->endFrontGap) : std::nullopt);
    json.raw(R"(,"centreForward":)");
    json.orNull(one ? std::optional(one->centreForward) : std::nullopt);
    json.raw(R"(,"startWindow":)");
    if (one && one->startWindow) {
        const manoeuvre::StartWindow& window = *one->startWindow;
        json.raw(R"({"rearmost":)");
        json.number(window.rearmost);
        json.raw(R"(,"foremost":)");
        json.number(window.foremost);
        json.raw(R"(,"middle":)");
        json.number(window.middle);
        json.raw(R"(,"frontMargin":)");
        json.number(window.frontMargin);
        json.raw(R"(,"rearMargin":)");
        json.number(window.rearMargin);
        json.raw("}");
    } else {
        json.null();
    }
    json.raw("}");
}

// Room for appendManoeuvre's members, each whole millimetre at its widest, if the gap
// failure's texts needed no escaping.
std::size_t manoeuvreRoom(const std::optional<Gap>& gap) {
    constexpr std::size_t kClearances = 320, kGap = 640;
    std::size_t room = kClearances + (gap ? kGap : 0);
    if (gap && gap->failure) room += gap->failure->kind.size() + gap->failure->message.size();
    return room;
}

// Room for the whole line, with its line end, if none of its texts needed escaping.
std::size_t roomFor(const Answer& answer) {
    std::size_t room = JsonLine::kPieces + manoeuvreRoom(answer.gap);
    const auto add = [&](std::string_view text) { room += text.size() + 3; };  // quotes and a comma
    for (const std::string_view line : answer.lines) add(line);
    if (answer.failure) {
        add(answer.failure->kind);
        add(answer.failure->message);
    }
    const calc::Working& w = answer.working;
    for (const auto* value : {&w.X, &w.XNarrowed, &w.F, &w.alphaDegrees}) {
        if (*value) add((*value)->decimal);
    }
    return room;
}

// Room for a batch's line before its failure: the pieces, the guide's seven lines at
// their longest and the working's four decimal texts.
constexpr std::size_t kBatchRoom =
    JsonLine::kPieces + 7 * (wording::Line::kRoom + 3) + 4 * (calc::DecimalText::kCapacity + 3);

// What follows the lines: the failure, the figures, the working and the manoeuvre's
// members, to the object's end.
void writeRest(JsonLine& json, const std::optional<Failure>& failure, const calc::Working& w,
               const ManoeuvreFigures& manoeuvre, const std::optional<Gap>& gap) {
    json.raw(R"(],"error":)");
    json.failureOrNull(failure);
    json.raw(R"(,"minimumSpace":)");
    json.orNull(w.minimumSpace);
    json.raw(R"(,"startOffset":)");
    json.orNull(w.startOffset);
    json.raw(R"(,"startSide":)");
    json.orNull(w.side ? std::optional(sideToken(*w.side)) : std::nullopt);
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
    json.raw("},");
    appendManoeuvre(json, manoeuvre, gap);
    json.raw("}");
}

}  // namespace

std::string answerJson(const Answer& answer) {
    std::string json;
    appendAnswerJson(answer, json);
    return json;
}

void appendAnswerJson(const Answer& answer, std::string& out) {
    JsonLine json(out, roomFor(answer));
    json.raw(R"({"lines":[)");
    for (bool first = true; const std::string_view line : answer.lines) {
        if (!first) json.raw(",");
        json.string(line);
        first = false;
    }
    writeRest(json, answer.failure, answer.working, manoeuvreFigures(answer), answer.gap);
    json.finish();
}

void appendAnswerJson(const calc::BatchCalculator& calculator, const Texts& texts, const std::optional<Gap>& gap,
                      std::string_view separator, std::string& out) {
    JsonLine json(out, kBatchRoom + manoeuvreRoom(gap));
    json.raw(R"({"lines":[)");
    calc::Working working;
    calc::ParkingInputs inputs;
    std::optional<calc::Failed> failed = calculator.read(texts, separator, inputs);
    const bool read = !failed;
    if (read) {
        bool first = true;
        const auto line = [&](std::string_view text) {
            if (!std::exchange(first, false)) json.raw(",");
            json.guideLine(text);
        };
        failed = calculator.guide(inputs, line, working);
    }
    std::optional<Failure> failure;
    if (failed) {
        failure = failureOf(*failed);
        json.room(failure->kind.size() + failure->message.size() + 6);
    }
    writeRest(json, failure, working, manoeuvreFigures(read ? &inputs : nullptr, working, gap), gap);
    json.finish();
}

}  // namespace answer
