#pragma once

#include "forms/FormSurface.h"
#include "forms/core/FormProfiles.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QWidget;

namespace tov {

/// A form's Save profile and Open profile buttons, beside Exit, and the quiet offer of the
/// settings last written for the model and form, under the card row.
class FormProfileButtons final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormProfileButtons)

public:
    /// The bytes Generate would write now; none after a refusal the form has shown.
    using Build = std::function<std::optional<std::vector<std::uint8_t>>()>;

    FormProfileButtons(forms::FormProfiles& profiles, FormSurface& form, Platform& platform,
                       int languageIndex, Build build, QWidget* dialog);

    /// Puts the two buttons before `exit`, in its row and in the tab order.
    void addButtons(QPushButton* exit);
    /// Offers the last written settings on a line under `cardRow`, if any are kept.
    void offerLastWritten(QWidget* cardRow);

private:
    void save();
    void open();
    void useLastWritten(const std::string& text, QWidget* row);

    forms::FormProfiles& m_profiles;
    FormSurface& m_form;
    Platform& m_platform;
    int m_language;
    Build m_build;
    QWidget* m_dialog;
};

}  // namespace tov
