/*
 * Adds Save profile and Open profile buttons beside a form's Exit button, and a line under the
 * card row that offers the settings last written. Each button or offer passes its work to
 * FormProfiles and feeds the resulting bytes into the form through FormSurface. Messages go out
 * through the platform. addButtons and offerLastWritten each find their place by searching the
 * dialog's box layouts, and they add nothing when the anchor widget is in none of them.
 */
#include "forms/FormProfileButtons.h"

#include "common/OwnTexts.h"
#include "forms/FormAccess.h"
#include "forms/QtText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tov {
namespace {

// The layout of `dialog` that holds `widget` directly, wherever the template nests it.
QBoxLayout* LayoutHolding(QWidget* dialog, QWidget* widget) {
    // findChildren searches every descendant, so a layout nested at any depth is found. indexOf
    // matches only widgets a layout holds directly, and a null widget never matches.
    for (QBoxLayout* layout : dialog->findChildren<QBoxLayout*>()) {
        if (widget != nullptr && layout->indexOf(widget) >= 0) {
            return layout;
        }
    }
    return nullptr;
}

}  // namespace

FormProfileButtons::FormProfileButtons(forms::FormProfiles& profiles, FormSurface& form,
                                       Platform& platform, int languageIndex, Build build,
                                       QWidget* dialog)
    : QObject(dialog), m_profiles(profiles), m_form(form), m_platform(platform),
      m_language(languageIndex), m_build(std::move(build)), m_dialog(dialog) {}

void FormProfileButtons::addButtons(QPushButton* exit) {
    QBoxLayout* row = LayoutHolding(m_dialog, exit);
    // If no box layout holds Exit, there is no row to join and no buttons are made.
    if (row == nullptr) {
        return;
    }
    const auto add = [&](const char* name, OwnText text, Qt::Key key,
                         void (FormProfileButtons::*action)()) {
        auto* button = new QPushButton(ToQString(OwnLabel(text, m_language)), m_dialog);
        button->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so a focused profile button does not take over the dialog's Enter key.
        button->setAutoDefault(false);
        // Each button goes just before Exit's current position, so adding Save and then Open gives
        // the row Save, Open, Exit.
        row->insertWidget(row->indexOf(exit), button);
        GiveShortcut(button, QKeySequence(Qt::ALT | key));
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    // Read before the buttons exist, so it is the widget Tab reached Exit from; the tab order
    // below puts both buttons between it and Exit.
    QWidget* before = exit->previousInFocusChain();
    QPushButton* save =
        add("saveProfileButton", OwnText::kSaveProfile, Qt::Key_P, &FormProfileButtons::save);
    QPushButton* open =
        add("openProfileButton", OwnText::kOpenProfile, Qt::Key_O, &FormProfileButtons::open);
    // Tab follows the row: the new buttons before Exit.
    QWidget::setTabOrder(before, save);
    QWidget::setTabOrder(save, open);
    QWidget::setTabOrder(open, exit);
}

void FormProfileButtons::save() {
    const auto bytes = m_build();
    if (!bytes) {
        return;  // the form has said why
    }
    // save returns nothing only when the user cancels the file choice. Otherwise its text is a
    // refusal, an error or a confirmation, and each is shown.
    if (const std::optional<std::string> said = m_profiles.save(*bytes)) {
        m_platform.ShowMessage(*said);
    }
}

void FormProfileButtons::open() {
    std::string message;
    const auto opened = m_profiles.askAndOpen(m_form.destination(), message);
    // No value means the user cancelled, so nothing is said. An opened result always comes with a
    // message, whether its bytes loaded or it was refused.
    if (!opened) {
        return;
    }
    if (opened->bytes) {
        m_form.loadBytes(*opened->bytes);
    }
    m_platform.ShowMessage(message);
}

void FormProfileButtons::offerLastWritten(QWidget* cardRow) {
    const std::optional<std::string> text = m_profiles.lastWritten();
    QBoxLayout* column = LayoutHolding(m_dialog, cardRow);
    // No line is added when nothing was kept or when the card row sits in no box layout.
    if (!text || column == nullptr) {
        return;
    }
    // A quiet line as the card's load offer: nothing changes until the button is pressed.
    auto* row = new QWidget(m_dialog);
    row->setObjectName(QStringLiteral("lastSettingsRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    std::string offer(OwnLabel(OwnText::kUseLastSettings, m_language));
    if (m_profiles.passwordsNotKept()) {
        offer += OwnLabel(OwnText::kPasswordsNotKept, m_language);
    }
    auto* label = new QLabel(ToQString(offer), row);
    label->setObjectName(QStringLiteral("lastSettingsLabel"));
    label->setWordWrap(true);
    auto* use = new QPushButton(ToQString(OwnLabel(OwnText::kUseThem, m_language)), row);
    use->setObjectName(QStringLiteral("useLastSettingsButton"));
    use->setAutoDefault(false);
    line->addWidget(label, 1);
    line->addWidget(use);
    column->insertWidget(column->indexOf(cardRow) + 1, row);
    // The text read now is copied into the handler, so pressing the button uses these settings
    // even if the kept file is rewritten while the form is open.
    connect(use, &QPushButton::clicked, this,
            [this, row, text = *text] { useLastWritten(text, row); });
}

void FormProfileButtons::useLastWritten(const std::string& text, QWidget* row) {
    const forms::FormProfiles::LastWritten last = m_profiles.useLastWritten(text);
    // On a refusal the row stays visible, so the offer remains after the message.
    if (!last.opened.bytes) {
        m_platform.ShowMessage(last.opened.refusal);
        return;
    }
    m_form.loadBytes(*last.opened.bytes);
    // Emptied after loading because loading fills every field from the bytes. These are the fields
    // useLastWritten gave kStandIn to.
    m_form.emptyFields(last.emptied);
    row->hide();
    // Which open password fields stay empty, as no password was kept for them (one the
    // settings lock is not asked for).
    if (const std::string names = m_form.openEmptyFields(last.notKept); !names.empty()) {
        m_platform.ShowMessage(m_profiles.notFilledMessage(names));
    }
}

}  // namespace tov
