/*
 * Reads one configuration file, or each known configuration file present in a folder, and turns
 * them into a single profile as JSON. The result goes to standard output for "-", or to a file.
 * The out-card word as source is first resolved to its folder. Each file read is paired with its
 * kind's member name. All of them go to the profile builder together, and any refusal it reports
 * stops the command before anything is written. A profile holding secrets is written with the
 * secret flag, and the closing line says who may read the file.
 */
#include "cli/ProfileCommand.h"

#include "cli/FileOutput.h"
#include "common/FieldMessages.h"
#include "common/FilePath.h"
#include "common/InputFile.h"
#include "common/Text.h"
#include "profiles/core/FileKinds.h"
#include "profiles/core/FileSettings.h"
#include "profiles/json/ProfileJson.h"
#include "writes/core/ProfileWrite.h"

#include <filesystem>

namespace tov::cli {
namespace {

// A configuration file is 60 bytes to a few KiB.
constexpr std::size_t kMaxFileSize = 64 * 1024;

// A file's bytes with the member name of its kind, kept until every read has succeeded.
struct Source {
    std::string_view member;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

int RunProfileCommand(const ProfileOptions& options, CliEnvironment& env, std::ostream& out,
                      std::ostream& err) {
    const AppState state = StoredAppState(env);
    const CheckedOption<int> model = CheckedOptionalModel(options.model, state, err);
    if (!model.ok) {
        return kExitBadInput;
    }
    // The out-card word is replaced by the folder it resolves to; every later message shows that
    // folder.
    std::string sourceText = options.source;
    if (sourceText == kOutCard) {
        const auto card = ResolveOutFolder(sourceText, env, err);
        if (!card) {
            return kExitBadInput;
        }
        sourceText = card->folder;
    }
    const std::filesystem::path source = std::filesystem::u8path(sourceText);
    std::error_code ec;
    std::vector<Source> sources;
    // Reads at most kMaxFileSize bytes. On a read error it prints the path in printable form and
    // returns false, and each caller then ends with kExitBadInput. On success the bytes are
    // appended under the given member.
    const auto read = [&](const std::filesystem::path& path, std::string_view member) {
        const InputFile input = ReadInputFile(PathText(path), kMaxFileSize);
        if (!input.error.empty()) {
            err << state.message({"无法读取 " + Printable(PathText(path)) + "：" + input.error,
                                  "cannot read " + Printable(PathText(path)) + ": " + input.error})
                << "\n";
            return false;
        }
        sources.push_back({member, input.bytes});
        return true;
    };
    // An error from is_directory reads as "not a folder", so the path falls to the single-file
    // branch and its read reports the problem.
    if (std::filesystem::is_directory(source, ec)) {
        for (const profiles::FileKind& kind : profiles::FileKinds()) {
            const std::filesystem::path inside = source / kind.fileName;
            // symlink_status does not follow links: any entry present under a kind's name, whether
            // a link or a folder, goes to read, and only absent names are skipped. One present but
            // unreadable entry ends the whole command.
            if (std::filesystem::symlink_status(inside, ec).type() !=
                    std::filesystem::file_type::not_found &&
                !read(inside, kind.member)) {
                return kExitBadInput;
            }
        }
    } else {
        // A single file is recognised only by its file name among the file kinds; a path to an
        // unknown name is refused.
        const profiles::FileKind* kind = profiles::FileKindByName(PathText(source.filename()));
        if (kind == nullptr) {
            err << state.message({Printable(sourceText) + " 不是本工具写入的文件",
                                  Printable(sourceText) + " is no file the tool writes"})
                << "\n";
            return kExitBadInput;
        }
        if (!read(source, kind->member)) {
            return kExitBadInput;
        }
    }
    // Reached for a folder in which no kind's file name is present.
    if (sources.empty()) {
        err << state.message({Printable(sourceText) + " 中没有配置文件",
                              "no configuration file in " + Printable(sourceText)})
            << "\n";
        return kExitBadInput;
    }

    std::vector<profiles::ReadFile> files;
    for (const Source& each : sources) {
        files.push_back({each.member, each.bytes});
    }
    const profiles::Profile profile =
        profiles::ProfileOfFiles(files, model.value, options.includeSecrets, env.codec);
    if (!profile.refused.empty()) {
        // Every refusal is printed with the file name of its member before the command gives up.
        // The member always comes from a known kind, so the lookup is dereferenced unchecked.
        for (const auto& [member, reason] : profile.refused) {
            err << profiles::FileKindByMember(member)->fileName << ": " << reason << "\n";
        }
        err << state.message({"未写入配置文件", "no profile was written"}) << "\n";
        return kExitBadInput;
    }
    const std::string json = profiles::ProfileJson(profile) + "\n";
    // The secret flag decides how the file is written and which note follows its path; standard
    // output gets no note.
    const bool secret = profiles::HoldsSecrets(profile);
    if (options.out == "-") {
        out << json;
        return kExitOk;
    }
    const std::filesystem::path target = UserFilePath(options.out);
    const WriteResult written = writes::WriteProfileFile(target, json, secret, options.force);
    if (!written.ok) {
        err << WriteFailureMessage(PathText(target), written, state.languageIndex) << "\n";
        // A target that is not a regular file counts as bad input; any other failure counts as a
        // write failure.
        return written.notRegular ? kExitBadInput : kExitWriteFailed;
    }
    // This is only a note after a successful write: the profile is kept even though it names no
    // single model.
    if (!profile.model) {
        err << state.message({"文件未指明型号；写入时请用 --model",
                              "the files name no single model; give --model when writing"})
            << "\n";
    }
    // The note follows the path only for a secret profile, and modesIgnored chooses between the
    // two wordings.
    out << Printable(PathText(target))
        << (!secret ? std::string_view()
            : written.modesIgnored
                ? state.message({"（含密码；此文件系统不保存权限，由挂载决定谁可读取）",
                                 " (holds passwords; this file system keeps no permissions: "
                                 "the mount decides who may read it)"})
                : state.message({"（含密码，仅所有者可读）",
                                 " (holds passwords; only its owner may read it)"}))
        << "\n";
    return kExitOk;
}

}  // namespace tov::cli
