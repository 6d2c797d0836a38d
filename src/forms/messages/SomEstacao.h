#pragma once

#include <QString>

namespace zorla {

// The station's sounds (error, ok, chimes) are WAV files in the station's sound folder; the
// original stations kept them in C:\Work. A missing file falls back to the system beep, and a
// player failure is never an error of the action that wanted the sound.
class SomEstacao
{
public:
    enum class Resultado { Tocado, Bipe };

    // Folder of the sound files: setPasta wins, then the ZORLA_SOUND_DIR environment variable,
    // then "work" in the station user's home folder, and without that folder the sounds
    // installed with the module.
    static void setPasta(const QString &pasta);
    static QString pasta();
    static QString arquivo(const QString &nomeArquivo);

    // Plays the file (name relative to the sound folder, any letter case) or beeps.
    static Resultado tocar(const QString &nomeArquivo);
    static Resultado tocarErro() { return tocar(QStringLiteral("Erro.wav")); }
};

} // namespace zorla
