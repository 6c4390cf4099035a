#pragma once

#include <QColor>

class QLineEdit;
class QString;

namespace tov {

/// The property of a text field holding why its text cannot be written as it stands (empty
/// while it can).
inline constexpr const char* kRefusalProperty = "tovRefusal";

/// A locked (read-only) field is greyed so that it does not look editable.
inline const QColor kReadOnlyBackground(0xe4, 0xe4, 0xe4);
inline const QColor kReadOnlyText(0x40, 0x40, 0x40);
/// A field holding what cannot be written: light red, with black text (over 15:1).
inline const QColor kRefusedBackground(0xff, 0xd6, 0xd6);
inline const QColor kRefusedText(0x00, 0x00, 0x00);

/// Locks or unlocks a line edit: read-only, greyed and passed over by Tab, or editable with the
/// normal colours and a Tab stop.
/// Forms call this instead of QLineEdit::setReadOnly.
void SetFieldReadOnly(QLineEdit* edit, bool readOnly);

/// Marks a line edit as holding what cannot be written, and why (`reason`), or, with an empty
/// reason, takes the mark away. The mark is not colour alone: a warning sign in the field, the
/// reason as its tooltip and accessible description (its own come back with the mark's end)
/// and in kRefusalProperty.
void SetFieldRefusal(QLineEdit* edit, const QString& reason);

}  // namespace tov
