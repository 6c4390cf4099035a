#include "forms/FieldLook.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>

namespace tov {
namespace {

// Where a marked field keeps its own tooltip and description while the reason stands in.
constexpr const char* kOwnToolTip = "tovOwnToolTip";
constexpr const char* kOwnDescription = "tovOwnDescription";
constexpr const char* kRefusalSign = "refusalSign";

bool IsRefused(const QLineEdit* edit) {
    return !edit->property(kRefusalProperty).toString().isEmpty();
}

// Greyed while locked, else light red while it holds what cannot be written; an unset role
// comes from the parent's palette.
void ShowLook(QLineEdit* edit) {
    QPalette palette;
    if (edit->isReadOnly()) {
        palette.setColor(QPalette::Base, kReadOnlyBackground);
        palette.setColor(QPalette::Text, kReadOnlyText);
    } else if (IsRefused(edit)) {
        palette.setColor(QPalette::Base, kRefusedBackground);
        palette.setColor(QPalette::Text, kRefusedText);
    }
    edit->setPalette(palette);
}

}  // namespace

void SetFieldReadOnly(QLineEdit* edit, bool readOnly) {
    edit->setReadOnly(readOnly);
    // Tab passes over a locked field: there is nothing to type there.
    edit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    ShowLook(edit);
}

void SetFieldRefusal(QLineEdit* edit, const QString& reason) {
    const bool was = IsRefused(edit);
    if (!was && reason.isEmpty()) {
        return;
    }
    if (!was) {
        edit->setProperty(kOwnToolTip, edit->toolTip());
        edit->setProperty(kOwnDescription, edit->accessibleDescription());
        auto* sign = new QAction(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                 reason, edit);
        sign->setObjectName(kRefusalSign);
        edit->addAction(sign, QLineEdit::TrailingPosition);
    }
    edit->setProperty(kRefusalProperty, reason);
    auto* sign = edit->findChild<QAction*>(kRefusalSign, Qt::FindDirectChildrenOnly);
    if (reason.isEmpty()) {
        delete sign;
        edit->setToolTip(edit->property(kOwnToolTip).toString());
        edit->setAccessibleDescription(edit->property(kOwnDescription).toString());
    } else {
        sign->setToolTip(reason);
        edit->setToolTip(reason);
        edit->setAccessibleDescription(reason);
    }
    ShowLook(edit);
}

}  // namespace tov
