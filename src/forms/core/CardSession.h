#pragma once

#include "cards/core/CardContents.h"
#include "common/AppState.h"
#include "common/FileReport.h"
#include "common/SafeFileWriter.h"
#include "forms/Platform.h"
#include "writes/core/WriteTransaction.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tov::forms {

/// A form's memory cards while it is open: the cards there now, the folder they give the form,
/// the offer to load the file the folder holds, the write of the form's file through the write
/// transaction, and what follows a write to a card (eject, the next card). It decides and
/// words; the form shows and asks through the platform.
class CardSession {
public:
    /// How the form's file is read: inspect's decoder for the form's model.
    using Decoder = std::function<FileReport(std::span<const std::uint8_t>)>;

    CardSession(const AppState& state, Platform& platform);

    /// The form's file; without one there is no load offer and no count of changes.
    void setStoredFile(std::string_view fileName, Decoder decode, bool loadable);

    /// Lists the cards again and lets `folder` follow them: a card that goes takes the folder
    /// with it (its bare mount folder is no destination); at `opening`, one usable card gives
    /// the folder its root, several leave it empty so that the user chooses. Returns whether
    /// the cards changed since the last look (always at `opening`).
    bool refresh(bool opening, std::string& folder);

    /// The system said a volume came or went: the platform lists the cards again now.
    void cardsChangedNow() { m_platform.CardsChanged(); }

    const std::vector<cards::Card>& cards() const { return m_cards; }
    /// The card `folder` is the root of; null for any other folder.
    const cards::Card* cardAt(std::string_view folder) const;

    /// The quiet line about the file in `folder`: empty when there is none.
    struct Offer {
        std::string text;
        bool loadable = false;  ///< the form may load it ("Load them")
    };
    Offer loadOffer(const std::string& folder) const;
    /// The bytes of the file in `folder` when they may be loaded into this form; none when they
    /// changed since the offer and may not (the offer then says why).
    std::optional<std::vector<std::uint8_t>> loadableBytes(const std::string& folder) const;
    /// The line after loading: "Loaded the settings of menu.dat".
    std::string loadedLine() const;
    const Decoder& decoder() const { return m_decode; }

    /// Writes through the write transaction: a folder that is a card's root is that card, checked
    /// to be still there; the replaced file kept; the changes named by the form's decoder.
    writes::WriteOutcome write(const std::string& folder, std::string_view fileName,
                               std::span<const std::uint8_t> bytes, WriteOptions options) const;
    /// What the form says when a write failed: the write-failure message with the card's name,
    /// or the backup's failure.
    std::string failureMessage(const writes::WriteOutcome& outcome) const;
    /// The confirmation after a write: the form's line, where the file went, the settings that
    /// changed and where the replaced file is kept.
    std::string confirmationText(const std::string& confirmation,
                                 const writes::WriteOutcome& outcome) const;

    /// After a write to a card: offers to eject it or to write the same to another. Returns the
    /// next card's root when the user asked for another and it came; none when done (the
    /// messages have been shown). `refreshed` is called whenever the cards were listed again.
    std::optional<std::string> afterCardWrite(const std::string& folder, const std::string& text,
                                              std::string& formFolder,
                                              const std::function<void()>& refreshed);

private:
    /// The model the tool wrote these bytes of the form's file for in `folder`; none when it
    /// did not (the file itself cannot tell).
    std::optional<int> writtenModelOf(const std::string& folder,
                                      std::span<const std::uint8_t> bytes) const;

    const AppState& m_state;
    Platform& m_platform;
    std::vector<cards::Card> m_cards;
    std::string m_fileName;
    Decoder m_decode;
    bool m_loadable = false;
};

}  // namespace tov::forms
