#pragma once

// Where Pregeo's folder lies on this machine. Pregeo is a Windows program: the preference `PregeoPath`
// names its folder as the user wrote it, often as Windows does ("C:\PREGEO\"), where a drive letter
// stands for that drive of the Wine prefix Pregeo is installed in. Windows names ignore letter case.

#include <QString>

namespace pelmora {

// The Wine prefix of the environment ($WINEPREFIX); empty when it is not set (Wine's own ~/.wine).
QString EnvironmentWinePrefix();

// The file system path of a folder or file as the user wrote it: "\" becomes "/", a drive letter
// ("C:\...") is looked up among the drives of the Wine prefix ("<prefix>/dosdevices/c:/..."; an empty
// prefix is ~/.wine), and each part is found whatever its letter case. Parts not found stay as written.
QString NativePregeoPath(const QString& pregeoPath, const QString& winePrefix);

// The folder a new Pregeo measurement file is proposed in: the "DATI" folder of the Pregeo folder
// (found ignoring case) when it exists on this machine; else the user's documents folder, or the home
// folder when there is none.
QString PregeoDataFolder(const QString& pregeoPath, const QString& winePrefix);

}  // namespace pelmora
