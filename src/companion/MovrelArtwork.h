#pragma once

// Movrel's pictures, painted by the program: the view's background, the faces of its three command
// buttons, the small command icons and the program icon.

#include <QIcon>
#include <QPixmap>

namespace movrel {

// The background's own size; it is stretched over the view.
inline constexpr int kBackgroundWidth = 500;
inline constexpr int kBackgroundHeight = 375;

QPixmap PaintBackground();

enum class TPicture { Send, Receive, Convert, Settings, Help, About };

// The picture of a command, as an icon of the given edge length (Qt greys the disabled face).
QIcon CommandIcon(TPicture picture, int edge);

QIcon ProgramIcon();

}  // namespace movrel
