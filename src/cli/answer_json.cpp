#include "answer_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace cli {

namespace {

// Writes one compact JSON line straight into its text: building a document tree first
// cost a batch about half its time in allocations and in the library's escaping, which
// works byte by byte. The bytes are those nlohmann's dump gives (its test holds it to
// them): lower-case \u00xx for the other control characters, UTF-8 passed through,
// doubles in the library's own digits and layout.
class JsonLine {
public:
    std::string take() { return std::move(text_); }

    void open(char bracket) { separate(); text_ += bracket; first_ = true; }
    void close(char bracket) { text_ += bracket; first_ = false; }
    void key(std::string_view name) { separate(); quoted(name); text_ += ':'; first_ = true; }
    void null() { separate(); text_ += "null"; }
    void string(std::string_view value) { separate(); quoted(value); }

    void number(std::int32_t value) {
        separate();
        char digits[12];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    void number(double value) {
        separate();
        if (!std::isfinite(value)) {
            text_ += "null";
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

    // A comma before every member or element but the first; a key's value follows its colon.
    void separate() {
        if (!first_) text_ += ',';
        first_ = false;
    }

    // The answer's texts are well-formed UTF-8 (records are checked before they are
    // read), so only quotes, backslashes and control characters need escaping.
    void quoted(std::string_view value) {
        text_ += '"';
        std::size_t run = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const auto byte = static_cast<unsigned char>(value[i]);
            if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
            text_.append(value.substr(run, i - run));
            run = i + 1;
            escape(byte);
        }
        text_.append(value.substr(run));
        text_ += '"';
    }

    void escape(unsigned char byte) {
        text_ += '\\';
        switch (byte) {
            case '"': text_ += '"'; return;
            case '\\': text_ += '\\'; return;
            case '\b': text_ += 'b'; return;
            case '\f': text_ += 'f'; return;
            case '\n': text_ += 'n'; return;
            case '\r': text_ += 'r'; return;
            case '\t': text_ += 't'; return;
            default: break;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        text_ += "u00";
        text_ += kHex[byte >> 4];
        text_ += kHex[byte & 0xF];
    }

    std::string text_;
    bool first_ = true;
};

const char* pathName(calc::Path path) {
    switch (path) {
        case calc::Path::ImpossibleCar: return "impossibleCar";
        case calc::Path::HalfWidthBeyondRadius: return "halfWidthBeyondRadius";
        case calc::Path::Normal: break;
    }
    return "normal";
}

}  // namespace

std::string answerJson(const Answer& answer) {
    const calc::Working& w = answer.working;
    JsonLine json;
    json.open('{');
    json.key("lines");
    json.open('[');
    for (const std::string& line : answer.lines) json.string(line);
    json.close(']');
    json.key("error");
    if (answer.failure) {
        json.open('{');
        json.key("kind");
        json.string(answer.failure->kind);
        json.key("message");
        json.string(answer.failure->message);
        json.close('}');
    } else {
        json.null();
    }
    json.key("minimumSpace");
    json.orNull(w.minimumSpace);
    json.key("startOffset");
    json.orNull(w.startOffset);
    json.key("startSide");
    json.orNull(w.side ? std::optional(calc::sideWord(*w.side)) : std::nullopt);
    json.key("turningDegrees");
    json.orNull(w.turningDegrees);
    json.key("working");
    json.open('{');
    json.key("rm");
    json.orNull(w.rm);
    json.key("Lmin");
    json.orNull(w.Lmin);
    json.key("X");
    json.orNull(w.X);
    json.key("XNarrowed");
    json.orNull(w.XNarrowed);
    json.key("alpha");
    json.orNull(w.alpha);
    json.key("path");
    json.orNull(w.path ? std::optional(pathName(*w.path)) : std::nullopt);
    json.key("F");
    json.orNull(w.F);
    json.key("alphaDegrees");
    json.orNull(w.alphaDegrees);
    json.close('}');
    json.close('}');
    return json.take();
}

}  // namespace cli
