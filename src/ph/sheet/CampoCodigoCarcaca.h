#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zorla {

// The field where a dialog over the sheet takes a carcass label, scanned or typed: large bold
// type, wide enough for the 16 positions and a stray character.
class CampoCodigoCarcaca
{
public:
    static QLineEdit *criar(QWidget *parent, const QString &nome);
};

} // namespace zorla
