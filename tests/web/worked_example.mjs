// "Passt es?" for the worked example, a car 4500 mm long, 1800 mm wide, with a
// wheelbase of 2700 mm, a turning radius of 5500 mm and a safety distance of 500 mm,
// parking on the right: the core's lines for a gap of 7000 mm (one move) and of 6000 mm
// (three), in German and English.
export const fitsIn7000 = {
  de: 'Passt in einem Zug: Halten Sie mit Ihrem Heck 1184 mm hinter dem Heck des Fahrzeugs rechts von Ihnen – vorne '
    + 'und hinten bleiben je 292 mm.',
  en: 'Fits in one move: stop with your rear 1184 mm behind the rear of the car on your right – 292 mm remain in front '
    + 'and behind.',
};
export const fitsIn6000 = {
  de: 'Passt in 3 Zügen, vor und zurück; es passt in einem Zug ab 6415,2 mm (die Anleitung nennt abgerundet 6415 mm).',
  en: 'Fits in 3 moves, forward and back; it fits in one move from 6415.2 mm (the guide gives 6415 mm, rounded down).',
};
