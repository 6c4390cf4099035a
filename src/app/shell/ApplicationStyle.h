#pragma once

#include <QColor>
#include <QIcon>

namespace tov {

/// The background of every dialog, and the colour of its static texts.
inline const QColor kDialogBackground(111, 153, 224);
inline const QColor kDialogText(255, 255, 255);

/// Gives every dialog of the application its colours through the palette of the QDialog
/// class: the background and white static texts (labels, check and radio boxes, group titles).
/// Buttons, lists and input fields keep the platform's look, and message boxes the platform's
/// colours, so that their text reads on any style's panel.
void ApplyDialogColours();

/// The application's own icon, also shown in its message boxes and the About box.
QIcon ApplicationIcon();
/// The icon of the main window's title bar.
QIcon WindowIcon();

}  // namespace tov
