// The career save: a career of our world saved, loaded into a fresh profile and saved again byte
// for byte; older saves (plain text lines, no version line, version 1.10); skills edited outside
// the game; a write that fails half way; saving under a new name; saves that cannot be opened.
#include "CareerFixture.h"
#include "SettledWorld.h"

#include "core/Text.h"

namespace kv {
namespace {

using test::CareerTest;

class SaveGame : public CareerTest {
 protected:
  // A career some seasons in: every kind of field away from its default.
  void FillCareer() {
    TProfile& p = *currentprofile;
    p.name = u"\u0141ukasz \u674e\u5c0f\u9f99#";  // outside Latin-1, with its marker
    p.nationid = 64;
    p.clubid = clublist->First()->id;
    p.playercols.hair = 6, p.playercols.skin = 3, p.playercols.boots = u"FF8800";
    p.bank = -12345, p.tamsenselno = 7, p.position = 3, p.side = 2, p.internationalselno = 11, p.retired = 0;
    careerglobals.easymatches = 4, careerglobals.hardmatches = 9;
    options.matchlength = 7;
    p.date.sdate = 400;
    p.CreateNewClubStats(p.clubid);
    p.CreateNewInternationalStats();
    p.careerstats->First()->form = {64, 71, 100};
    p.careerstats->First()->goals = 12;
    p.newsrating = 83, p.newsmotm = 1, p.newsheadline = u"Hat-trick in the rain";
    p.webheadline = String();  // empty texts in the middle of a line
    p.bossreport = u"Good", p.physioreport = String(), p.coachreport = u"Keep going";
    p.coachrep_boss = -3, p.coachrep_team = 2, p.coachrep_fans = 5, p.coachrep_sponsors = -1, p.coachrep_fame = 4;
    p.contractexpires = 1500, p.contractwage = 3300, p.contractgoalbonus = 100, p.contractassistbonus = 200;
    p.contractcleanbonus = 300, p.lastweeksgoalbonus = 1, p.lastweeksassistbonus = 2, p.lastweekscleanbonus = 3;
    p.thisweeksgoalbonus = 4, p.thisweeksassistbonus = 5, p.thisweekscleanbonus = 6, p.lastweeksshirtsales = 77;
    p.pace = 61, p.shooting = 52, p.passing = 43, p.heading = 34, p.tackling = 25, p.dribbling = 16, p.flair = 7;
    p.interviewskill = 8, p.crossing = 9, p.freekicks = 10, p.corners = 11, p.positioning = 12;
    p.shortpassing = 13, p.longpassing = 14, p.aggression = 15, p.longshots = 16, p.finishing = 17, p.penalties = 18;
    for (size_t i = 0; i < 10; ++i) p.boots[i] = int(i), p.items[i] = int(i) + 1, p.vehicles[i] = int(i) % 2;
    p.property[4] = 1;
    for (size_t i = 0; i < 9; ++i) p.sponsor_amount[i] = int(i) * 1000, p.sponsor_expires[i] = int(i) * 7;
    p.relationboss = 91, p.relationteam = 12, p.relationfans = 0, p.relationfriends = 100;
    p.relationgirlfriend = 40, p.relationsponsors = 33, p.relationfame = 66, p.captain = 1;
    p.girlscandalrating = 5, p.lastspendtimefriends = 390, p.lastspendtimegirlfriend = 399;
    p.playbuttontype = 5, p.transferlisted = 4, p.desiredcontinentid = 6, p.desirednationid = 62;
    p.desiredleagueid = 1, p.desiredclubid = 3, p.onloanfrom = 2, p.loanexpires = 420;
    p.oldbossrel = 55, p.oldteamrel = 56, p.oldfansrel = 57;
    p.energy = 37.123456f;
    p.NRG = 50, p.booze = 100, p.gambling = 3, p.injury = 2, p.freetime = 9, p.takenpainkillers = 1;
    p.shinpads = 5, p.boughtmusic = 1, p.boughtgame = 0, p.boughtfilm = 1, p.drugs = 99;
    p.currentyellowsclub = 4, p.currentyellowscontinent = 1, p.currentyellowsinternational = 2;
    p.banclub = 3, p.bancontinent = 0, p.baninternational = 1;
    p.interestedclubs = {3, 4, 0, 5, 6};
    p.lasttransferdate = 364;
    p.skillshash = p.GetSkillHash();
    p.passhash = u"pass", p.premiumhash = String();
    p.history->AddLast(THistory::Create(1, p.clubid, 0, u"Winners Valmoria Cup", 3, 1));
    p.history->AddLast(THistory::Create(2, 0, 64, String(), 25, 0));
    p.tipcount = 17;
    for (size_t i = 0; i < 30; i += 3) p.helppages[i] = 1;
    p.achievements[56] = 120;  // 57
    p.achievements[79] = 3;    // 80
    // An open offer and a horse of the player's.
    auto offer = TContractOffer::New();
    offer->club = clublist->Last();
    offer->wage = 900, offer->length = 2, offer->goalbonus = 1, offer->assistbonus = 2, offer->cleanbonus = 3;
    offer->signingfee = 4000, offer->newbossrel = 70, offer->negotiationsuccess = 1;
    horseglobals.list->First()->owned = 1;
    horseglobals.list->First()->health = 71.25f;
    // Every load evens out the strengths a little more: a career loaded often has nothing left
    // to even out, so a load changes nothing this save carries.
    test::SettleClubStrengths();
  }
  // Line after line of the save's first section.
  static std::vector<String> ProfileLines() {
    auto bank = std::make_shared<TMemoryStream>();
    TMyBankStream out(bank);
    currentprofile->SaveProfile(out);
    return Lines(bank->Data());
  }
  void FreshWorld() {
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    options.matchlength = 5;
  }
};

TEST_F(SaveGame, OurCareerLoadsIntoAFreshProfileAndSavesAgainByteForByte) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  TCompetition::SetUpCompetitionsAll();
  FillCareer();
  const std::vector<String> before = ProfileLines();
  careerglobals.savefilename = u"Round Trip.sav";
  currentprofile->SaveGame(String());
  const std::vector<uint8_t> first = Payload("Round Trip.sav");
  ASSERT_FALSE(first.empty());
  // The version line comes first.
  EXPECT_EQ(Lines(first)[0], u"#VERSION:1.15");

  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Round Trip.sav"), 1);
  EXPECT_EQ(careerglobals.savefilename, u"Round Trip.sav");
  EXPECT_EQ(ProfileLines(), before);
  const TProfile& p = *currentprofile;
  EXPECT_EQ(p.name, u"\u0141ukasz \u674e\u5c0f\u9f99#");
  EXPECT_EQ(p.GetOriginalName(), u"\u0141ukasz \u674e\u5c0f\u9f99");
  EXPECT_EQ(p.energy, 37.123456f);
  // The energy line opens with the real number in nine significant digits.
  EXPECT_NE(std::find_if(before.begin(), before.end(), [](const String& l) { return StartsWith(l, u"37.1234550\t50\t"); }),
            before.end());
  EXPECT_EQ(p.webheadline, u"");
  EXPECT_EQ(p.physioreport, u"");
  EXPECT_EQ(p.coachreport, u"Keep going");
  EXPECT_EQ(p.date.sdate, 400);
  EXPECT_EQ(careerglobals.easymatches, 4);
  EXPECT_EQ(careerglobals.hardmatches, 9);
  EXPECT_EQ(options.matchlength, 7);
  EXPECT_EQ(p.achievements[56], 120);
  EXPECT_EQ(p.achievements[79], 3);
  EXPECT_EQ(p.GetAchievements(), 2);
  ASSERT_EQ(p.history->Count(), 2u);
  EXPECT_EQ(p.history->Last()->text, u"");
  EXPECT_EQ(p.history->Last()->compid, 25);
  EXPECT_EQ(p.careerstats->First()->form, (std::vector<int>{64, 71, 100}));
  ASSERT_TRUE(p.myclub);
  EXPECT_EQ(p.myclub->id, p.clubid);
  ASSERT_TRUE(p.mynation);
  EXPECT_EQ(p.mynation->id, 64);
  ASSERT_TRUE(contractofferglobals.offers);
  ASSERT_EQ(contractofferglobals.offers->Count(), 1u);
  EXPECT_EQ(contractofferglobals.offers->First()->negotiationsuccess, 1);
  EXPECT_EQ(horseglobals.list->First()->owned, 1);
  EXPECT_EQ(horseglobals.list->First()->health, 71.25f);
  EXPECT_EQ(Log().find("CheckSkillHash: the skills do not match"), std::string::npos);

  currentprofile->SaveGame(String());
  EXPECT_EQ(Payload("Round Trip.sav"), first);

  // The first save had nothing to back up; the second kept the first.
  EXPECT_TRUE(std::filesystem::exists(user + "/Save/Round Trip.bak"));
}

TEST_F(SaveGame, ATabOrALineEndInsideAProfileTextIsWrittenAsASpace) {
  // Written as it stands, a tab would shift every later field of its line and a line end would
  // cut the profile in two: the texts come back with spaces, every other field as it was.
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  FillCareer();
  TProfile& p = *currentprofile;
  p.name = u"Jo\tSilva#";
  p.newsheadline = u"Two\tgoals\r\nin the rain";
  p.coachreport = u"Keep\rgoing\n";
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  p.SaveProfile(out);
  TProfile back;
  back.LoadProfile(std::make_shared<TMyStream>(std::make_shared<TMemoryStream>(bank->Data())));
  EXPECT_EQ(back.name, u"Jo Silva#");
  EXPECT_EQ(back.newsheadline, u"Two goals  in the rain");
  EXPECT_EQ(back.coachreport, u"Keep going ");
  EXPECT_EQ(back.newsrating, 83);
  EXPECT_EQ(back.coachrep_fame, 4);
  EXPECT_EQ(back.contractwage, 3300);
  EXPECT_EQ(back.energy, 37.123456f);
  EXPECT_EQ(back.history->Count(), 2u);
  EXPECT_EQ(back.tipcount, 17);
}

TEST_F(SaveGame, OlderSavesReadTheSame) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  FillCareer();
  currentprofile->name = u"\u00c9mile";  // a plain-text save holds 8-bit characters only
  careerglobals.savefilename = u"New.sav";
  currentprofile->SaveGame(String());
  const std::vector<String> lines = Lines(Payload("New.sav"));
  ASSERT_GT(lines.size(), 100u);

  // The same save as 8-bit text lines ended by CR LF.
  std::string text;
  for (const String& l : lines) {
    for (char16_t c : l) text += char(c);
    text += "\r\n";
  }
  WritePayload("Text.sav", std::vector<uint8_t>(text.begin(), text.end()));
  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Text.sav"), 1);
  EXPECT_EQ(currentprofile->name, u"\u00c9mile#");  // a name without a marker gets one
  EXPECT_EQ(currentprofile->energy, 37.123456f);
  EXPECT_EQ(currentprofile->relationfriends, 100);
  EXPECT_EQ(contractofferglobals.offers->Count(), 1u);
  EXPECT_EQ(Lines(Pack(lines)), lines);
  careerglobals.savefilename = u"Again.sav";
  currentprofile->name = u"\u00c9mile";
  currentprofile->SaveGame(String());
  EXPECT_EQ(Lines(Payload("Again.sav")), lines);

  // No version line: the profile's day number comes first; a zero international slot takes the
  // club slot; a short line leaves the rest at the defaults.
  const std::string bare = "77\tOld Timer@\t62\t0\t2\t1\tFFFFFF\t500\t8\t1\t0\t0\t0\t0\r\n//\r\n";
  WritePayload("Bare.sav", std::vector<uint8_t>(bare.begin(), bare.end()));
  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Bare.sav"), 1);
  const TProfile& p = *currentprofile;
  EXPECT_EQ(p.date.sdate, 77);
  EXPECT_EQ(p.name, u"Old Timer@");  // a marker "@" is kept
  EXPECT_EQ(p.bank, 500);
  EXPECT_EQ(p.internationalselno, 8);
  EXPECT_EQ(p.retired, 0);
  EXPECT_EQ(options.matchlength, 5);  // a stored 0 leaves the option
  EXPECT_EQ(p.relationboss, 0);  // read from the missing lines
  EXPECT_EQ(p.playbuttontype, 1);  // a missing step is the first
  EXPECT_TRUE(achievementglobals.catalogue);
}

TEST_F(SaveGame, VersionOneTenLosesTheCompetitionsThatNeverExisted) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  auto comp = [](int id, int based) {
    auto c = TCompetition::New();
    c->id = id;
    c->name = c->labelname = c->tla = u"K" + IntToString(id);
    c->based = based;
    c->duration = 30;
    return c;
  };
  comp(4321, 102);
  comp(4330, 102);
  auto kept = comp(4400, 102);
  auto other = comp(4401, 62);
  TPromotionPlace::NewPromotionPlace(4400, 1, 4330);
  TPromotionPlace::NewPromotionPlace(4400, 2, 4401);
  TPromotionPlace::NewPromotionPlace(4401, 1, 4330);  // another nation's: kept
  careerglobals.savefilename = u"Korea.sav";
  currentprofile->SaveGame(String());
  std::vector<String> lines = Lines(Payload("Korea.sav"));

  for (const char16_t* version : {u"#VERSION:1.10", u"#VERSION:1.15"}) {
    lines[0] = version;
    WritePayload("Korea.sav", Pack(lines));
    FreshWorld();
    ASSERT_EQ(TProfile::LoadSavedGame(u"Korea.sav"), 1);
    const bool repaired = String(version) == u"#VERSION:1.10";
    EXPECT_EQ(TCompetition::SelectById(4321) == nullptr, repaired);
    EXPECT_EQ(TCompetition::SelectById(4330) == nullptr, repaired);
    auto k = TCompetition::SelectById(4400);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->lpromotionplaces->Count(), repaired ? 1u : 2u);
    EXPECT_EQ(k->lpromotionplaces->First()->promotiontoid, repaired ? 4401 : 4330);
    EXPECT_EQ(TCompetition::SelectById(4401)->lpromotionplaces->Count(), 1u);
  }
}

TEST_F(SaveGame, SkillsEditedWithoutTheirDigestAreReset) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  FillCareer();
  careerglobals.savefilename = u"Edited.sav";
  currentprofile->SaveGame(String());
  std::vector<String> lines = Lines(Payload("Edited.sav"));
  // The skills line: pace, shooting, passing, heading, tackling, dribbling, flair, ...
  auto at = std::find_if(lines.begin(), lines.end(), [](const String& l) { return StartsWith(l, u"61\t52\t43\t34\t"); });
  ASSERT_NE(at, lines.end());
  String rest = *at;
  for (int i = 0; i < 7; ++i) PopField(rest, u"\t");
  *at = u"100\t100\t100\t100\t100\t100\t100\t" + rest;

  WritePayload("Edited.sav", Pack(lines));
  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Edited.sav"), 1);
  const TProfile& p = *currentprofile;
  for (int skill : {p.pace, p.shooting, p.passing, p.heading, p.tackling, p.dribbling, p.flair}) EXPECT_EQ(skill, 1);
  EXPECT_EQ(p.interviewskill, 8);  // the derived values are not sealed
  EXPECT_EQ(p.skillshash, p.GetSkillHash());
  const std::string log = Log();
  EXPECT_NE(log.find("CheckSkillHash: the skills do not match their digest"), std::string::npos);
  EXPECT_NE(log.find("Dialog:"), std::string::npos);  // the message was shown
  // The rest of the save after the digest is still read.
  EXPECT_EQ(p.tipcount, 17);
  EXPECT_EQ(contractofferglobals.offers->Count(), 1u);

  // A save sealed under another setting reads as edited too.
  careerglobals.savefilename = u"Sealed.sav";
  currentprofile->pace = 70;
  currentprofile->skillshash = currentprofile->GetSkillHash();
  currentprofile->SaveGame(String());
  savekeys.skillsseal = "Another-Seal-15";
  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Sealed.sav"), 1);
  EXPECT_EQ(currentprofile->pace, 1);
}

TEST_F(SaveGame, AWriteThatFailsHalfWayLeavesThePreviousSave) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  FillCareer();
  careerglobals.savefilename = u"Safe.sav";
  currentprofile->SaveGame(String());
  const std::vector<uint8_t> good = Payload("Safe.sav");
  ASSERT_FALSE(good.empty());

  currentprofile->bank = 999;
  FailNextZipWrite(200);
  currentprofile->SaveGame(String());
  EXPECT_EQ(Payload("Safe.sav"), good);
  EXPECT_NE(Log().find("SaveGame: could not write Safe.sav"), std::string::npos);
  for (const auto& e : std::filesystem::directory_iterator(user + "/Save"))
    EXPECT_TRUE(e.path().extension() == ".sav" || e.path().extension() == ".bak") << e.path();

  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Safe.sav"), 1);
  EXPECT_EQ(currentprofile->bank, -12345);
}

TEST_F(SaveGame, SavingUnderANewNameKeepsTheOldFile) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  careerglobals.savefilename = u"Old.sav";
  currentprofile->SaveGame(String());
  const std::string old = test::ReadBytes(user + "/Save/Old.sav");
  currentprofile->bank = 5;
  currentprofile->SaveGame(u"New Name");
  EXPECT_EQ(careerglobals.savefilename, u"New Name.sav");
  EXPECT_EQ(test::ReadBytes(user + "/Save/Old.sav"), old);
  EXPECT_EQ(test::ReadBytes(user + "/Save/New Name.bak"), old);
  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"New Name.sav"), 1);
  EXPECT_EQ(currentprofile->bank, 5);

  // A name the save folder cannot hold is never written.
  currentprofile->SaveGame(u"../Outside");
  EXPECT_EQ(careerglobals.savefilename, u"New Name.sav");
  EXPECT_FALSE(std::filesystem::exists(user + "/Outside.sav"));
}

TEST_F(SaveGame, ASaveThatCannotBeOpenedChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  currentprofile->bank = 77;
  const size_t clubs = clublist->Count();
  test::WriteBytes(user + "/Save/Broken.sav", "not an archive");
  for (const char16_t* name : {u"Missing.sav", u"Broken.sav", u"../Broken.sav"}) {
    EXPECT_EQ(TProfile::LoadSavedGame(name), 0) << ToUtf8(name);
    EXPECT_EQ(careerglobals.savefilename, name);  // only the name that failed
    EXPECT_EQ(currentprofile->bank, 77);
    EXPECT_EQ(clublist->Count(), clubs);
  }
  // A wrong password does not open it either.
  careerglobals.savefilename = u"Locked.sav";
  currentprofile->SaveGame(String());
  savekeys.savepassword = "another";
  EXPECT_EQ(TProfile::LoadSavedGame(u"Locked.sav"), 0);
  savekeys.savepassword = kDefaultSavePassword;
  EXPECT_EQ(TProfile::LoadSavedGame(u"Locked.sav"), 1);
}

TEST_F(SaveGame, LoadingStartsFromAFreshProfile) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  careerglobals.savefilename = u"Plain.sav";
  currentprofile->SaveGame(String());
  // What a career in memory holds must not leak into the loaded one.
  currentprofile->CreateNewClubStats(1);
  currentprofile->history->AddLast(THistory::Create(1, 1, 0, u"x", 0, 1));
  currentprofile->achievements[3] = 9;
  ASSERT_EQ(TProfile::LoadSavedGame(u"Plain.sav"), 1);
  EXPECT_EQ(currentprofile->careerstats->Count(), 0u);
  EXPECT_EQ(currentprofile->history->Count(), 0u);
  EXPECT_EQ(currentprofile->achievements[3], 0);
}

// Forged saves: what they really hold bounds what they cost, and none takes the game down.
TEST_F(SaveGame, ForgedSavesAreRefusedWithinBoundedMemory) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  const std::string profile = "#VERSION:5\r\n77\tForger@\t62\t0\t2\t1\tFFFFFF\t500\t8\t1\t0\t0\t0\t0\t0\t";
  // Millions of empty statistics lines: each would become a record (hundreds of MB).
  std::string lines = profile + "5\r\n" + std::string(4u << 20, '\n');
  WritePayload("Lines.sav", std::vector<uint8_t>(lines.begin(), lines.end()));
  // An entry of 65 MB (a few KB in the file, its CRC right): past what any save holds.
  std::vector<uint8_t> big(profile.begin(), profile.end());
  big.resize(65u << 20, '\n');
  WritePayload("Inflates.sav", big);
  big = std::vector<uint8_t>();
  for (const char16_t* file : {u"Lines.sav", u"Inflates.sav"}) {
    KV_EXPECT_WITHIN_MEMORY(300, {
      if (TProfile::LoadSavedGame(file) != 0) std::_Exit(1);
      // The load is reported, and nothing of the forged career stays.
      if (Log().find("Dialog:") == std::string::npos) std::_Exit(2);
      if (Log().find("LoadSaveEntry") == std::string::npos && Log().find("LoadGame") == std::string::npos)
        std::_Exit(4);
      if (currentprofile->careerstats->Count() != 0) std::_Exit(3);
    });
  }
  EXPECT_EQ(TProfile::LoadSavedGame(u"Inflates.sav"), 0);

  // A history of more records than any career is damage too; a few thousand are not.
  careerglobals.savefilename = u"Long.sav";
  currentprofile->SaveGame(String());
  std::vector<String> saved = Lines(Payload("Long.sav"));
  const auto historyend = std::find(std::find(saved.begin(), saved.end(), u"//") + 1, saved.end(), u"//");
  ASSERT_NE(historyend, saved.end());
  for (size_t n : {size_t(5000), size_t(10001)}) {
    std::vector<String> forged(saved.begin(), historyend);
    forged.insert(forged.end(), n, u"1\t1\t0\tx\t0\t1");
    forged.insert(forged.end(), historyend, saved.end());
    WritePayload("Long.sav", Pack(forged));
    FreshWorld();
    EXPECT_EQ(TProfile::LoadSavedGame(u"Long.sav"), n <= 10000 ? 1 : 0) << n;
  }

  // The world's sections share one bound: rows past it (clubs, competitions with their pools,
  // each weighed by its size) end the load.
  struct Forged {
    const char16_t* header;
    size_t rows;
  };
  for (const Forged& f : {Forged{u"id\tname\tshortname\t", 100001}, Forged{u"id\tname\ttla\tlocale\t", 400001},
                          Forged{u"parentid\tplace\tpromotiontoid", 400001}}) {
    const auto at = std::find_if(saved.begin(), saved.end(), [&](const String& l) { return StartsWith(l, f.header); });
    ASSERT_NE(at, saved.end());
    std::vector<String> world(saved.begin(), at + 1);
    world.insert(world.end(), f.rows, u"7\tForged");
    world.insert(world.end(), at + 1, saved.end());
    WritePayload("World.sav", Pack(world));
    world = std::vector<String>();
    FreshWorld();
    KV_EXPECT_WITHIN_MEMORY(300, {
      if (TProfile::LoadSavedGame(u"World.sav") != 0) std::_Exit(1);
    });
  }
}

// Texts of a save are cut to what the game shows of them (the player's name to his name box and
// its marker, headlines and reports to a few sentences, a nation's name to a name's length); a
// line longer than any row a save holds is a forged or damaged file, refused within bounded
// memory in both forms of the payload.
TEST_F(SaveGame, TextsAreCutAndOverlongLinesRefused) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  careerglobals.savefilename = u"Texts.sav";
  currentprofile->name = u"Short#";
  currentprofile->SaveGame(String());
  const std::vector<String> saved = Lines(Payload("Texts.sav"));
  auto withfield = [](String line, size_t field, const String& text) {
    std::vector<String> fields = SplitString(line, u"\t");
    fields.resize(std::max(fields.size(), field + 1));
    fields[field] = text;
    String out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? u"\t" : u"") + fields[i];
    return out;
  };
  const auto statsend = std::find(saved.begin(), saved.end(), u"//");
  const auto nations = std::find_if(saved.begin(), saved.end(),
                                    [](const String& l) { return StartsWith(l, u"id\tname\tshortname\t"); });
  ASSERT_NE(statsend, saved.end());
  ASSERT_NE(nations, saved.end());
  const size_t newsline = size_t(statsend - saved.begin()) + 1, nationline = size_t(nations - saved.begin()) + 1;
  const int nationid = TextToInt(SplitString(saved[nationline], u"\t")[0]);

  std::vector<String> forged = saved;
  forged[1] = withfield(forged[1], 1, String(20000, u'N'));
  forged[newsline] = withfield(forged[newsline], 2, String(20000, u'H'));
  forged[newsline + 1] = withfield(forged[newsline + 1], 3, String(20000, u'R'));
  forged[nationline] = withfield(forged[nationline], 1, String(20000, u'V'));
  WritePayload("Texts.sav", Pack(forged));
  FreshWorld();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Texts.sav"), 1);
  EXPECT_EQ(currentprofile->GetOriginalName(), String(30, u'N'));
  EXPECT_EQ(currentprofile->newsheadline, String(2048, u'H'));
  EXPECT_EQ(currentprofile->coachreport, String(2048, u'R'));
  ASSERT_TRUE(TNation::SelectById(nationid));
  EXPECT_EQ(TNation::SelectById(nationid)->name, String(64, u'V'));
  // The rest of the save as it was.
  EXPECT_GT(clublist->Count(), 10u);

  // A name of a million characters, and the same as a plain-text save's line of 8 million.
  forged = saved;
  forged[1] = withfield(forged[1], 1, String(1000000, u'N'));
  WritePayload("Huge.sav", Pack(forged));
  std::string text;
  for (size_t i = 0; i < saved.size(); ++i) {
    const String& l = i == 1 ? withfield(saved[1], 1, String(8000000, u'N')) : saved[i];
    for (char16_t c : l) text += char(c);
    text += "\r\n";
  }
  WritePayload("HugeText.sav", std::vector<uint8_t>(text.begin(), text.end()));
  text = std::string();
  forged = std::vector<String>();
  for (const char16_t* file : {u"Huge.sav", u"HugeText.sav"}) {
    FreshWorld();
    const size_t before = Log().size();
    KV_EXPECT_WITHIN_MEMORY(150, {
      if (TProfile::LoadSavedGame(file) != 0) std::_Exit(1);
      if (currentprofile->name.size() > 31) std::_Exit(2);
    });
    EXPECT_EQ(TProfile::LoadSavedGame(file), 0);
    EXPECT_NE(Log().find("Dialog:", before), std::string::npos);
    EXPECT_TRUE(currentprofile->name.empty());
  }
}

// Values outside the ranges the rules keep come back within them (relationships, levels and
// ratings 0..100, energy 0..100, injury 0..10, the Play button's steps, the tips), counts are
// never negative, day numbers stay far from the int's end, a season's statistics stay within
// exact sums; skills forged with a valid seal are sealed again after their clamp.
TEST_F(SaveGame, ValuesOutOfTheirRangesComeBackWithinThem) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  TProfile& p = *currentprofile;
  p.relationboss = INT32_MAX, p.relationfans = INT32_MIN, p.relationgirlfriend = 101, p.oldteamrel = -1;
  p.gambling = INT32_MAX, p.booze = -7, p.girlscandalrating = 1000;
  p.energy = 1e30f;
  p.pace = INT32_MIN, p.flair = INT32_MAX, p.shooting = 57;
  p.skillshash = p.GetSkillHash();
  p.crossing = 500, p.penalties = -500, p.interviewskill = INT32_MIN;
  p.injury = 99, p.playbuttontype = 0, p.tipcount = -5;
  p.items[0] = -3, p.property[4] = INT32_MIN, p.boots[2] = -1, p.shinpads = -9, p.vehicles[1] = 7;
  p.lasttransferdate = INT32_MIN, p.contractexpires = INT32_MAX, p.sponsor_expires[3] = INT32_MAX;
  p.date.sdate = INT32_MAX;
  p.playercols.hair = 0, p.playercols.skin = 99;
  auto stats = TStats_Team::Create(3, 1, 1);
  stats->appearances = INT32_MAX, stats->goals = -4, stats->passes = 12;
  stats->form = {INT32_MAX, -1, 64};
  p.careerstats->AddLast(stats);
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  p.SaveProfile(out);

  TProfile back;
  back.LoadProfile(std::make_shared<TMyStream>(std::make_shared<TMemoryStream>(bank->Data())));
  EXPECT_EQ(Log().find("CheckSkillHash: the skills do not match"), std::string::npos);
  const std::vector<std::pair<int, int>> values = {
      {back.relationboss, 100}, {back.relationfans, 0}, {back.relationgirlfriend, 100}, {back.oldteamrel, 0},
      {back.gambling, 100}, {back.booze, 0}, {back.girlscandalrating, 100}, {back.pace, 0}, {back.flair, 100},
      {back.shooting, 57}, {back.crossing, 100}, {back.penalties, 0}, {back.interviewskill, 0}, {back.injury, 10},
      {back.playbuttontype, 1}, {back.tipcount, 0}, {back.items[0], 0}, {back.property[4], 0}, {back.boots[2], 0},
      {back.shinpads, 0}, {back.vehicles[1], 7}, {back.lasttransferdate, 0}, {back.contractexpires, 3640000},
      {back.sponsor_expires[3], 3640000}, {back.date.sdate, 3640000}, {back.playercols.hair, 1},
      {back.playercols.skin, 5}};
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, values[i].second) << "value " << i;
  EXPECT_EQ(back.energy, 100.0f);
  EXPECT_EQ(back.skillshash, back.GetSkillHash());
  ASSERT_EQ(back.careerstats->Count(), 1u);
  EXPECT_EQ(back.careerstats->First()->appearances, 100000000);
  EXPECT_EQ(back.careerstats->First()->goals, 0);
  EXPECT_EQ(back.careerstats->First()->passes, 12);
  EXPECT_EQ(back.careerstats->First()->form, (std::vector<int>{100, 0, 64}));
}

// Values a save may hold but the game cannot run with: a match length outside the option's
// range (it would overflow the match clock) and an achievements section without a row.
TEST_F(SaveGame, OutOfRangeValuesAndEmptySectionsLoad) {
  struct Case {
    const char* stored;
    int expected;
  };
  for (const Case& c : {Case{"2147483647", 3}, Case{"-7", 3}, Case{"7", 7}, Case{"5", 5}, Case{"4", 3}}) {
    FreshWorld();
    options.matchlength = 5;
    const std::string bare = std::string("77\tOld Timer@\t62\t0\t2\t1\tFFFFFF\t500\t8\t1\t0\t0\t0\t0\t0\t") +
                             c.stored + "\r\n//\r\n";
    WritePayload("Bare.sav", std::vector<uint8_t>(bare.begin(), bare.end()));
    ASSERT_EQ(TProfile::LoadSavedGame(u"Bare.sav"), 1) << c.stored;
    EXPECT_EQ(options.matchlength, c.expected) << c.stored;
  }

  // An achievements section with no row, or with none valid: the first ten, no crash.
  for (const std::vector<String>& section :
       {std::vector<String>{u"id\tsortindex\tdate", u"//"}, std::vector<String>{u"id\tsortindex\tdate", u"0\t1\t0", u"//"}}) {
    achievementglobals.catalogue.reset();
    TAchievement::LoadData(Section(section));
    ASSERT_TRUE(achievementglobals.catalogue);
    EXPECT_EQ(achievementglobals.catalogue->Count(), 10u);
  }
}

// A save that cannot be written says so, and the save that was there stays.
TEST_F(SaveGame, AFailedSaveTellsThePlayer) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  careerglobals.savefilename = u"Told.sav";
  currentprofile->SaveGame(String());
  const std::vector<uint8_t> good = Payload("Told.sav");
  const size_t before = Log().size();
  EXPECT_EQ(Log().find("Dialog:"), std::string::npos);
  FailNextZipWrite(100);
  currentprofile->SaveGame(String());
  EXPECT_NE(Log().find("Dialog:", before), std::string::npos);
  EXPECT_EQ(ToUtf8(GetLocalisedText(u"CMESSAGE_GAMENOTSAVED")),
            "The game could not be saved to $filename. Your previous save is kept.");
  EXPECT_EQ(Payload("Told.sav"), good);
}

}  // namespace
}  // namespace kv
