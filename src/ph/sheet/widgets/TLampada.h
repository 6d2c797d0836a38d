#pragma once

#include <QLabel>

namespace zorla {

// A device or confirmation lamp of the pH sheet: a round light, green "Ativo" or red "Inativo".
// Its state is kept in the property "ativo".
class TLampada : public QLabel
{
    Q_OBJECT
public:
    TLampada(const QString &nome, QWidget *parent);

    void acender(bool ativa);
};

} // namespace zorla
