#include "wording/fit.h"

#include "composing.h"
#include "wording/numbers.h"

namespace wording {

std::string fitLine(bool fits, double millimetres, Language language) {
    const std::string mm = wholeNumber(millimetres);
    if (language == Language::English) {
        return fits ? joined({"Fits: ", mm, " mm to spare"}) : joined({"Too short: ", mm, " mm missing"});
    }
    if (fits) return joined({"Passt: ", mm, " mm Luft"});
    return mm == "1" ? "Zu kurz: es fehlt 1 mm" : joined({"Zu kurz: es fehlen ", mm, " mm"});
}

}  // namespace wording
