// TextToNumber and ReadInputs on arbitrary bytes: never a crash, and every result
// is the documented one.

#include "calc/read_inputs.h"
#include "fuzz_input.h"
#include "parts_text.h"
#include "text/text_to_number.h"

namespace {

using calc::fuzzing::require;

// The value's bits, or the failure's kind and message.
std::string converted(const std::string& text, const std::string& sep) {
    try {
        return calc::testing::partsText(calc::TextToNumber(text, sep).parts());
    } catch (const calc::Exception& e) {
        calc::fuzzing::requireKnownFailure(e.kind(), e.message());
        require(std::string(e.kind()) == "EConvertError", "TextToNumber fails only with EConvertError", e.kind());
        require(e.message() == expected::notANumber(text), "EConvertError quotes the text verbatim", e.message());
        return std::string("! ") + e.message();
    }
}

// What ReadInputs must give: the first text in the order L, la, B, R, d that is no
// number, or whose value is beyond the double range, decides the failure.
std::string expectedReading(const calc::fuzzing::FuzzInput& in) {
    std::string doubles;
    for (std::size_t field : {0u, 2u, 1u, 3u, 4u}) {
        double value;
        try {
            value = calc::TextToNumber(in.texts[field], in.separator).toDouble();
        } catch (const calc::Exception& e) {
            return std::string(e.kind()) + ": " + e.message();
        }
        doubles += calc::testing::doubleText(value) + " ";
    }
    return doubles;
}

std::string actualReading(const calc::fuzzing::FuzzInput& in) {
    const auto& t = in.texts;
    try {
        const calc::ParkingInputs p = calc::ReadInputs(t[0], t[1], t[2], t[3], t[4], in.separator);
        std::string doubles;
        for (double value : {p.L, p.la, p.B, p.R, p.d}) {
            doubles += calc::testing::doubleText(value) + " ";
        }
        return doubles;
    } catch (const calc::Exception& e) {
        calc::fuzzing::requireKnownFailure(e.kind(), e.message());
        return std::string(e.kind()) + ": " + e.message();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const calc::fuzzing::FuzzInput in = calc::fuzzing::decode(data, size);
    for (const std::string& text : in.texts) {
        const std::string first = converted(text, in.separator);
        require(converted(text, in.separator) == first, "the same text converts alike twice", text);
    }
    const std::string reading = actualReading(in);
    require(reading == expectedReading(in), "ReadInputs fails at the first bad text in the order L, la, B, R, d",
            reading);
    require(actualReading(in) == reading, "the same texts read alike twice", reading);
    return 0;
}
