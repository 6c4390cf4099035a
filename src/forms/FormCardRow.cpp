#include "forms/FormCardRow.h"

#include "forms/CardBar.h"
#include "forms/VolumeChanges.h"

#include <QBoxLayout>
#include <QTimer>
#include <QWidget>

namespace tov {
namespace {

// Cards come and go while a form is open: a look at the platform's list this often (the list
// itself is kept by the platform, away from the interface).
constexpr int kCardPollMs = 1000;

}  // namespace

FormCardRow::FormCardRow(forms::CardSession& session, FormSurface& form, int languageIndex,
                         QWidget* folderRow, QWidget* dialog)
    : QObject(dialog), m_session(session), m_form(form), m_bar(new CardBar(languageIndex, dialog)) {
    // Under the folder row in the form's column; inside the row where the form has no column.
    auto* column = folderRow->parentWidget() != nullptr
                       ? qobject_cast<QBoxLayout*>(folderRow->parentWidget()->layout())
                       : nullptr;
    const int at = column != nullptr ? column->indexOf(folderRow) : -1;
    if (at >= 0) {
        column->insertWidget(at + 1, m_bar);
    } else if (folderRow->layout() != nullptr) {
        folderRow->layout()->addWidget(m_bar);
    }
    connect(m_bar, &CardBar::cardChosen, this, [this](const QString& root) {
        m_form.destination() = root.toStdString();
        m_form.showHeld();
        updateOffer();
    });
    connect(m_bar, &CardBar::loadRequested, this, &FormCardRow::load);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { refresh(false); });
    poll->start(kCardPollMs);
    WatchVolumeChanges(this, [this, &session] {
        session.cardsChangedNow();
        refresh(false);
    });
    refresh(true);
}

void FormCardRow::refresh(bool opening) {
    const std::string before = m_form.destination();
    if (!m_session.refresh(opening, m_form.destination())) {
        return;
    }
    // At opening the form shows its fields itself, once they are all filled.
    if (!opening && m_form.destination() != before) {
        m_form.showHeld();
    }
    showCurrent();
}

void FormCardRow::showCurrent() {
    m_bar->showCards(m_session.cards(), m_form.destination());
    updateOffer();
}

void FormCardRow::updateOffer() {
    const forms::CardSession::Offer offer = m_session.loadOffer(m_form.destination());
    m_bar->showOffer(offer.text, offer.loadable);
}

void FormCardRow::showLoaded() {
    m_bar->showOffer(m_session.loadedLine(), false);
}

void FormCardRow::load() {
    const auto bytes = m_session.loadableBytes(m_form.destination());
    if (!bytes) {
        updateOffer();  // it changed since the offer: say why it cannot be loaded
        return;
    }
    m_form.loadBytes(*bytes);
    showLoaded();
}

}  // namespace tov
