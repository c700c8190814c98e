/*
 * Turns the geometry's NoManoeuvre into the drawing's NoDrawing with a German message; other
 * exceptions pass through unchanged.
 */
#include "drawn_manoeuvre.h"

namespace sketch {

Manoeuvre drawnManoeuvre(const calc::ParkingInputs& inputs, const calc::Working& working, Kerb kerb) {
    try {
        return manoeuvre::manoeuvreOf(inputs, working, kerb);
    } catch (const manoeuvre::NoManoeuvre& e) {
        // Reasons other than NotACar all read as an unfinished calculation.
        throw NoDrawing(e.reason() == manoeuvre::NoManoeuvre::Reason::NotACar
                            ? "Keine Zeichnung, denn die Eingaben können keinem Auto entsprechen."
                            : "Keine Zeichnung, denn die Berechnung ist nicht zu Ende gekommen.");
    }
}

}  // namespace sketch
