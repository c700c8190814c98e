#pragma once

#include <QRect>
#include <QString>

// The window's stored layout (Unit1.ui) as the tests expect it, in the layout's own
// pixels: the one table of its geometry.

inline const QRect kStoredFormGeometry(205, 154, 512, 318);

struct StoredControl {
    const char* name;
    const char* kind;
    QRect geometry;
    QString text;
};

// In the order of the stored layout, which is also the order of creation.
inline const StoredControl kStoredControls[] = {
    {"Label1", "QLabel", {16, 32, 45, 20}, "Länge"},
    {"Label2", "QLabel", {16, 88, 42, 20}, "Breite"},
    {"Label3", "QLabel", {16, 144, 112, 20}, "Achsenabstand"},
    {"Label4", "QLabel", {16, 200, 50, 20}, "Radius"},
    {"Label5", "QLabel", {16, 256, 137, 20}, "Sicherheitsabstand"},
    {"Label6", "QLabel", {16, 8, 340, 20}, "Bitte geben Sie die Daten Ihres Autos in mm an!"},
    {"L", "QLineEdit", {16, 56, 121, 28}, ""},
    {"B", "QLineEdit", {16, 112, 121, 28}, ""},
    {"la", "QLineEdit", {16, 168, 121, 28}, ""},
    {"R", "QLineEdit", {16, 224, 121, 28}, ""},
    {"d", "QLineEdit", {16, 280, 121, 28}, ""},
    {"Button1", "QPushButton", {264, 272, 153, 33}, "Parkanleitung"},
    {"Button2", "QPushButton", {424, 272, 83, 33}, "Beenden"},
    {"Memo1", "QPlainTextEdit", {160, 40, 337, 217}, ""},
};
