// Shared set-up of the career tests: our world's data folder, a scratch user folder with Save/,
// English texts, a captured log, a seeded generator, and a career and world that start empty.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "career/Achievement.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenStable.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "ui/ScreenMessage.h"
#include "minigames/Horse.h"
#include "platform/System.h"
#include "platform/Zip.h"
#include "app/Game.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/SaveFiles.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/LineStream.h"
#include "world/Team.h"

namespace kv::test {

class CareerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    user = ScratchDir("career");
    std::filesystem::create_directories(user + "/Save");
    saveloc = FromUtf8(user + "/");
    datapath = FromUtf8(std::string(KV_SOURCE_DIR) + "/media/");
    options.language = u"en";
    TLocale::SetUp();
    SeedRandom(4242);
    log = OpenMemoryLog();
  }
  void TearDown() override {
    CloseLog();
    ResetAll();
    ResetPaths();
  }
  static void ResetAll() {
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    ResetOptions();
    TLocale::Reset();
    ResetSettings();
    ResetScreenMessages();
    ClearDialogAnswers();
    TakeNotices();
    session.steamopen = 0;
  }
  std::string Log() const { return std::string(log->Data().begin(), log->Data().end()); }
  // The payload of a save in Save/, or empty when it does not open.
  std::vector<uint8_t> Payload(const std::string& file) const {
    StreamPtr s = OpenZipEntry(FromUtf8(user + "/Save/" + file), kSaveEntryName, savekeys.savepassword);
    return s ? s->ReadAll() : std::vector<uint8_t>();
  }
  void WritePayload(const std::string& file, const std::vector<uint8_t>& payload) const {
    ASSERT_TRUE(WriteZipEntry(FromUtf8(user + "/Save/" + file), kSaveEntryName, payload.data(), payload.size(),
                              savekeys.savepassword));
  }
  // The lines of a length-prefixed payload.
  static std::vector<String> Lines(const std::vector<uint8_t>& payload) {
    TMyStream in(std::make_shared<TMemoryStream>(payload));
    in.oldversion = 0;  // a section on its own does not start with the version line
    std::vector<String> out;
    while (!in.Eof()) out.push_back(in.ReadLine());
    return out;
  }
  static std::vector<uint8_t> Pack(const std::vector<String>& lines) {
    auto bank = std::make_shared<TMemoryStream>();
    TMyBankStream out(bank);
    for (const String& l : lines) out.WriteLine(l);
    return bank->Data();
  }
  // A section of a save on its own, as its reader meets it in the save's stream.
  static std::shared_ptr<TMyStream> Section(const std::vector<String>& lines) {
    auto in = std::make_shared<TMyStream>(std::make_shared<TMemoryStream>(Pack(lines)));
    in->oldversion = 0;
    return in;
  }
  // A new career in our world, as the main menu's New Career loads it.
  static void NewCareerInOurWorld() {
    TProfile::SetUp();
    ASSERT_TRUE(clublist && clublist->Count() > 0);
  }

  std::string user;
  std::shared_ptr<TMemoryStream> log;
};

}  // namespace kv::test
