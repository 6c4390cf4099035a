/*
 * Checks the table of file kinds against one expected row per kind, and checks that each kind's
 * bytes survive being read back and rebuilt. The first test walks FileKinds() and Cases() by the
 * same index, so the two lists must stay in the same order. For each kind it checks the lookups by
 * file name and by member, which models write the kind, and its secret keys. The second test
 * builds a file from a few setting texts and reads it back through SettingsOfFile with an identity
 * codec. It then rebuilds the file from everything that was read and expects the same bytes.
 */
#include "profiles/core/FileKinds.h"

#include "common/Models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tov::profiles {
namespace {

// The settings used here are ASCII: the code page is the identity.
class AsciiCodec : public FileTextCodec {
public:
    // Encode returns the text unchanged with an empty second part, and Decode copies the bytes
    // back, so texts compare exactly after a round trip.
    Encoded Encode(std::string_view utf8) const override { return {std::string(utf8), {}}; }
    std::string Decode(std::string_view bytes) const override { return std::string(bytes); }
    std::string_view Name() const override { return "ascii"; }
};
const AsciiCodec kCodec;

// One expected row per file kind; its fields are compared field by field with the matching
// FileKind.
struct KindCase {
    std::string_view fileName;
    std::string_view shouted;  // as a FAT card may show it
    std::string_view member;
    // Model indexes in Models() order for which WrittenBy holds; the comparison depends on that
    // order.
    std::vector<int> models;
    // Listed in the order secretKeys() returns them; an empty list means the kind holds no
    // passwords.
    std::vector<std::string_view> secrets;
    // Byte count of the file that fromTexts builds, e.g. 720 for smtp.dat.
    std::size_t size;
    // What Generate needs over the form's opening values.
    SettingTexts needed;
};

// Built once as a function-local static; its order must match FileKinds(), because the first test
// pairs the two by position.
const std::vector<KindCase>& Cases() {
    static const std::vector<KindCase> cases = {
        {"menu.dat", "MENU.DAT", "menu", {1, 2, 3, 4, 5}, {}, 60, {}},
        {"setup.dat",
         "Setup.Dat",
         "mms",
         {1, 2, 3, 4, 5},
         {"mmsPassword"},
         720,
         {{"phone1", "07700900123"}, {"email", "me@example.com"}}},
        {"smtp.dat",
         "SMTP.DAT",
         "smtp",
         {3, 4, 5},
         {"senderPassword", "gprsPassword"},
         720,
         {{"smtpServer", "smtp.example.com"},
          {"port", "465"},
          {"senderEmail", "cam01@example.com"},
          {"senderPassword", "pw-123"},
          {"recipientEmail", "me@example.org"}}},
    };
    return cases;
}

TEST(FileKinds, NameMemberAndModelsFindOneAnother) {
    // With equal sizes, the index loop reaches every kind, and no kind is left untested.
    ASSERT_EQ(FileKinds().size(), Cases().size());
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        const KindCase& c = Cases()[i];
        SCOPED_TRACE(c.fileName);
        const FileKind& kind = FileKinds()[i];
        EXPECT_EQ(kind.fileName, c.fileName);
        EXPECT_EQ(kind.member, c.member);
        // Lookup by file name ignores case, as the shouted spelling shows; lookup by member is
        // exact (see "MENU" below), and neither accepts the other's key.
        EXPECT_EQ(FileKindByName(c.fileName), &kind);
        EXPECT_EQ(FileKindByName(c.shouted), &kind);
        EXPECT_EQ(FileKindByMember(c.member), &kind);
        EXPECT_EQ(FileKindByMember(c.fileName), nullptr);
        EXPECT_EQ(FileKindByName(c.member), nullptr);
        std::vector<int> writing;
        for (const ModelInfo& model : Models()) {
            if (WrittenBy(kind, model)) {
                writing.push_back(model.index);
            }
        }
        EXPECT_EQ(writing, c.models);
        EXPECT_EQ(kind.secretKeys(), c.secrets);
        EXPECT_EQ(HoldsPasswords(kind), !c.secrets.empty());
        EXPECT_EQ(kind.secretRecords().size(), c.secrets.size());
    }
    // Keys by family: the 9030 models' camera form alone has the beep.
    const FileKind& menu = *FileKindByMember("menu");
    // takesKey depends on the family, so the same kind accepts a key for one family and refuses it
    // for the other.
    EXPECT_TRUE(menu.takesKey("videoLength", Family::First));
    EXPECT_TRUE(menu.takesKey("beepSound", Family::Second));
    EXPECT_FALSE(menu.takesKey("beepSound", Family::First));
    EXPECT_FALSE(menu.takesKey("mmsPassword", Family::Second));
    // A name with an extra suffix is not matched, so lookup is on the whole name.
    EXPECT_EQ(FileKindByName("menu.dat.tmp"), nullptr);
    EXPECT_EQ(FileKindByMember("MENU"), nullptr);
    EXPECT_EQ(FileKindNames(), "menu.dat, setup.dat, smtp.dat");
    EXPECT_EQ(FileKindByMember("smtp")->refusesModel(ModelFor(2), kEnglish),
              "Tov 9030M has no e-mail settings; the MG models have");
}

// Texts give a file, the file gives texts, and those give the same file again: for every
// model that writes the kind, from its form's opening values.
TEST(FileKinds, TextsGiveBytesThatGiveTheTextsAgain) {
    // A fixed time makes both builds see the same clock, so their bytes can be compared exactly.
    const LocalDateTime now{2026, 3, 4, 5, 6, 7};
    for (const KindCase& c : Cases()) {
        const FileKind& kind = *FileKindByMember(c.member);
        for (const int model : c.models) {
            SCOPED_TRACE(std::string(c.fileName) + " for model " + std::to_string(model));
            AppState state;
            state.modelIndex = model;
            state.TvMode = 1;
            // Built from only the needed texts; it must carry no refusal and no notes.
            const BuiltFile built = kind.fromTexts(c.needed, state, now);
            ASSERT_FALSE(built.refusal) << *built.refusal;
            EXPECT_TRUE(built.notes.empty());
            EXPECT_EQ(built.bytes.size(), c.size);
            // Read with secrets, so password keys such as senderPassword are in read.texts and
            // reach the rebuild.
            const FileSettings read = SettingsOfFile(
                kind.member, built.bytes, {.modelIndex = model, .withSecrets = true}, kCodec);
            ASSERT_EQ(read.refusal, "");
            // Only the needed keys are compared; read.texts may hold more keys than were given.
            for (const auto& [key, value] : c.needed) {
                EXPECT_EQ(read.texts.at(key), value) << key;
            }
            // The rebuild gets every text that was read back, so equal bytes mean that reading
            // loses nothing that building needs.
            const BuiltFile again = kind.fromTexts(read.texts, state, now);
            ASSERT_FALSE(again.refusal) << *again.refusal;
            EXPECT_EQ(again.bytes, built.bytes);
        }
    }
}

}  // namespace
}  // namespace tov::profiles
