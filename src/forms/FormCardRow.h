#pragma once

#include "forms/FormSurface.h"
#include "forms/core/CardSession.h"

#include <QObject>

class QWidget;

namespace tov {

class CardBar;

/// The row under a form's folder field, kept up to date: the cards of the form's card session
/// looked at again every second and whenever the system says a volume came or went, the folder
/// following its card, and the load offer for the file the folder holds.
class FormCardRow final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormCardRow)

public:
    /// Puts the row under `folderRow` in the form's column (inside the row where the form has
    /// none) and takes a first look.
    FormCardRow(forms::CardSession& session, FormSurface& form, int languageIndex,
                QWidget* folderRow, QWidget* dialog);

    /// Looks at the cards again; `opening` chooses the form's first folder.
    void refresh(bool opening);
    /// Shows again what the cards and the folder's file are now.
    void showCurrent();
    /// Says the offer again for the folder now shown.
    void updateOffer();
    /// Says that the folder's file was loaded.
    void showLoaded();

    CardBar* bar() const { return m_bar; }

private:
    void load();

    forms::CardSession& m_session;
    FormSurface& m_form;
    CardBar* m_bar;
};

}  // namespace tov
