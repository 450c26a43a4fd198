// The career save: the profile section line by line, the skills digest, and the archive that
// carries the profile, the achievements, the whole world, the horses and the open offers.
#include <algorithm>
#include <array>
#include <cmath>

#include "career/Achievement.h"
#include "career/CareerUi.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenStable.h"
#include "core/Files.h"
#include "core/Hash.h"
#include "core/Log.h"
#include "core/Stream.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "platform/FileSystem.h"
#include "platform/System.h"
#include "platform/Zip.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/SaveFiles.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {

namespace {

// Numbers and texts of one profile line, joined by tabs with none after the last.
class TLine {
 public:
  TLine& operator<<(int v) { return Add(IntToString(v)); }
  TLine& operator<<(float v) { return Add(FloatToString(v)); }
  // A tab or line end inside a text would shift every field after it.
  TLine& operator<<(const String& v) { return Add(TableText(v)); }
  const String& Text() const { return line_; }

 private:
  TLine& Add(const String& field) {
    if (!first_) line_ += u'\t';
    first_ = false;
    line_ += field;
    return *this;
  }
  String line_;
  bool first_ = true;
};

// Reads one profile line field by field; a missing field reads as 0 or "".
class TFields {
 public:
  explicit TFields(String line) : rest_(std::move(line)) {}
  TFields& operator>>(int& v) {
    v = PopFieldInt(rest_, u"\t");
    return *this;
  }
  TFields& operator>>(float& v) {
    v = TextToFloat(PopField(rest_, u"\t"));
    return *this;
  }
  // A text field, cut to what the game can show of it.
  struct Cut {
    String& v;
    size_t units;
  };
  TFields& operator>>(Cut c) {
    c.v = PopFieldText(rest_, u"\t", c.units);
    return *this;
  }

 private:
  String rest_;
};

bool IsVersionLine(const String& line) { return line.find(u"#VERSION:") != String::npos; }

// The rows a save may hold in all its sections: the largest world the game is made for (a few
// thousand clubs, their season's tables and fixtures) fits many times over.
constexpr size_t kMaxSaveRows = 400000;
// The records of the statistics and of the history: one or two a season makes some dozens.
constexpr size_t kMaxProfileRows = 10000;

// Reads the lines up to "//" into add, at most kMaxProfileRows of them (and each from the
// save's row limit); false when the section holds more.
template <class Add>
bool ReadProfileRows(TLineStream& s, Add add) {
  size_t rows = 0;
  while (!s.Eof()) {
    String line = s.ReadLine();
    if (line == u"//") return true;
    if (++rows > kMaxProfileRows) {
      // Too many for any career: the whole save counts as damaged.
      LimitTableRows(0);
      TakeTableRow();
      return false;
    }
    if (!TakeTableRow()) return false;
    add(std::move(line));
  }
  return true;
}

// The save's row limit, from the start of a load to its end.
struct TSaveRowLimit {
  TSaveRowLimit() { LimitTableRows(kMaxSaveRows); }
  ~TSaveRowLimit() { LimitTableRows(SIZE_MAX); }
};

void Clamp(int& v, int lo, int hi) { v = std::clamp(v, lo, hi); }

// The last day a save may name: year 10,000, far past any career (twenty seasons), and far
// enough from the int's end that the rules' sums of day numbers (a year or four on) stay exact.
constexpr int kMaxSaveDay = 364 * 10000;

// A save is outside input: each value the rules keep within a range comes back within it, so
// that no rule meets a relationship of two billion or a skill of minus two billion (a career the
// game wrote is never changed by this). Values without a range of their own are only kept from
// meanings the rules cannot have: counts of what he owns and matches of wear are never
// negative, day numbers never negative nor near the int's end; money is left as it stands.
void ClampLoadedValues(TProfile& p) {
  Clamp(p.date.sdate, 0, kMaxSaveDay);
  for (int* day : {&p.contractexpires, &p.lastspendtimefriends, &p.lastspendtimegirlfriend, &p.loanexpires,
                   &p.lasttransferdate})
    Clamp(*day, 0, kMaxSaveDay);
  for (int& day : p.sponsor_expires) Clamp(day, 0, kMaxSaveDay);
  p.playercols.SetSkin(p.playercols.skin);
  p.playercols.SetHair(p.playercols.hair);
  for (int* v : {&p.crossing, &p.freekicks, &p.corners, &p.positioning, &p.shortpassing, &p.longpassing,
                 &p.aggression, &p.longshots, &p.finishing, &p.penalties})
    Clamp(*v, 0, 100);
  // The interview's skill has no ceiling; below 3 it is raised at the next interview.
  p.interviewskill = std::max(p.interviewskill, 0);
  for (int* v : {&p.relationboss, &p.relationteam, &p.relationfans, &p.relationfriends, &p.relationgirlfriend,
                 &p.relationsponsors, &p.relationfame, &p.oldbossrel, &p.oldteamrel, &p.oldfansrel,
                 &p.girlscandalrating, &p.NRG, &p.booze, &p.drugs, &p.gambling})
    Clamp(*v, 0, 100);
  // Not a number, or past the bar's ends: the bar and the match's fitness read it as a share.
  p.energy = std::isnan(p.energy) ? 0.0f : std::clamp(p.energy, 0.0f, 100.0f);
  Clamp(p.injury, 0, 10);
  Clamp(p.tipcount, 0, 50);
  Clamp(p.playbuttontype, 1, 5);
  for (auto* owned : {&p.boots, &p.items, &p.vehicles, &p.property})
    for (int& n : *owned) n = std::max(n, 0);
  p.shinpads = std::max(p.shinpads, 0);
  // The seven trainable skills after their digest was checked: sealed again when one moved.
  const std::array<int, 7> before = {p.pace, p.shooting, p.passing, p.heading, p.tackling, p.dribbling, p.flair};
  for (int* v : {&p.pace, &p.shooting, &p.passing, &p.heading, &p.tackling, &p.dribbling, &p.flair})
    Clamp(*v, 0, 100);
  if (before != std::array<int, 7>{p.pace, p.shooting, p.passing, p.heading, p.tackling, p.dribbling, p.flair})
    p.skillshash = p.GetSkillHash();
}

}  // namespace

String TProfile::GetSkillHash() const {
  String text = FromUtf8(savekeys.skillsseal);
  for (int v : {pace, shooting, passing, heading, tackling, dribbling, flair}) text += IntToString(v);
  return GetSHA256(text);
}

void TProfile::CheckSkillHash() {
  if (GetSkillHash() == skillshash) return;
  WriteLog(u"CheckSkillHash: the skills do not match their digest");
  TScreen::DoMessage(GetLocalisedText(u"CMESSAGE_INVALIDSKILLSHASH"), 0, 1);
  pace = dribbling = tackling = passing = heading = shooting = flair = 1;
  skillshash = GetSkillHash();
}

void TProfile::SaveProfile(TLineStream& s) const {
  s.WriteLine(String(u"#VERSION:") + gameversion);
  s.WriteLine((TLine() << date.sdate << name << nationid << clubid << playercols.hair << playercols.skin
                       << playercols.boots << bank << tamsenselno << position << side << careerglobals.easymatches
                       << careerglobals.hardmatches << internationalselno << retired << options.matchlength)
                  .Text());
  for (const auto& st : *careerstats) st->WriteData(s);
  s.WriteLine(u"//");
  s.WriteLine((TLine() << newsrating << newsmotm << newsheadline).Text());
  s.WriteLine((TLine() << webheadline << bossreport << physioreport << coachreport << coachrep_boss << coachrep_team
                       << coachrep_fans << coachrep_sponsors << coachrep_fame)
                  .Text());
  s.WriteLine((TLine() << contractexpires << contractwage << contractgoalbonus << contractassistbonus
                       << contractcleanbonus << lastweeksgoalbonus << lastweeksassistbonus << lastweekscleanbonus
                       << thisweeksgoalbonus << thisweeksassistbonus << thisweekscleanbonus << lastweeksshirtsales)
                  .Text());
  // Heading before tackling here, unlike the record.
  s.WriteLine((TLine() << pace << shooting << passing << heading << tackling << dribbling << flair << interviewskill
                       << crossing << freekicks << corners << positioning << shortpassing << longpassing << aggression
                       << longshots << finishing << penalties)
                  .Text());
  for (size_t i = 0; i < 10; ++i) s.WriteLine((TLine() << boots[i] << items[i] << vehicles[i] << property[i]).Text());
  for (size_t i = 0; i < 9; ++i) s.WriteLine((TLine() << sponsor_amount[i] << sponsor_expires[i]).Text());
  s.WriteLine((TLine() << relationboss << relationteam << relationfans << relationfriends << relationgirlfriend
                       << relationsponsors << relationfame << captain << girlscandalrating << lastspendtimefriends
                       << lastspendtimegirlfriend)
                  .Text());
  WriteLog(u"Saving play button type: " + IntToString(playbuttontype));
  s.WriteLine(IntToString(playbuttontype));
  s.WriteLine((TLine() << transferlisted << desiredcontinentid << desirednationid << desiredleagueid << desiredclubid
                       << onloanfrom << loanexpires << oldbossrel << oldteamrel << oldfansrel)
                  .Text());
  s.WriteLine((TLine() << energy << NRG << booze << gambling << injury << freetime << takenpainkillers << shinpads
                       << boughtmusic << boughtgame << boughtfilm << drugs)
                  .Text());
  s.WriteLine((TLine() << currentyellowsclub << currentyellowscontinent << currentyellowsinternational << banclub
                       << bancontinent << baninternational)
                  .Text());
  TLine interest;
  for (int c : interestedclubs) interest << c;
  s.WriteLine((interest << lasttransferdate).Text());
  s.WriteLine(skillshash);
  s.WriteLine((TLine() << passhash << premiumhash << lastconnecthash).Text());
  for (const auto& h : *history) h->WriteData(s);
  s.WriteLine(u"//");
  s.WriteLine(IntToString(tipcount));
  TLine pages;
  for (int p : helppages) pages << p;
  s.WriteLine(pages.Text());
}

void TProfile::LoadProfile(const LineStream& stream) {
  if (!stream) {
    Notify(u"Could not load profile!");
    return;
  }
  TLineStream& s = *stream;
  WriteLog(u"TProfile.LoadData");
  String first = s.ReadLine();
  saveversion = CutText(first, kMaxCodeText);
  WriteLog(saveversion);
  // Saves without a version line start with the second line.
  String line = IsVersionLine(first) ? s.ReadLine() : std::move(first);
  {
    TFields f(line);
    int day = 0, storedlength = 0;
    f >> day >> TFields::Cut{name, kMaxPlayerNameText} >> nationid >> clubid >> playercols.hair >> playercols.skin >>
        TFields::Cut{playercols.boots, kMaxCodeText} >> bank >>
        tamsenselno >> position >> side >> careerglobals.easymatches >> careerglobals.hardmatches >> internationalselno >> retired >> storedlength;
    date = *TMyDate::Create(day, 1, 1);
    if (internationalselno == 0) internationalselno = tamsenselno;
    // The option's values only (3, 5 or 7 minutes a half; anything else the shortest).
    if (storedlength != 0) options.matchlength = storedlength == 5 || storedlength == 7 ? storedlength : 3;
  }
  if (!ReadProfileRows(s, [this](const String& row) { careerstats->AddLast(TStats_Team::CreateFromString(row)); })) {
    return;
  }
  using Cut = TFields::Cut;
  TFields(s.ReadLine()) >> newsrating >> newsmotm >> Cut{newsheadline, kMaxNewsText};
  TFields(s.ReadLine()) >> Cut{webheadline, kMaxNewsText} >> Cut{bossreport, kMaxNewsText} >>
      Cut{physioreport, kMaxNewsText} >> Cut{coachreport, kMaxNewsText} >> coachrep_boss >> coachrep_team >>
      coachrep_fans >> coachrep_sponsors >> coachrep_fame;
  TFields(s.ReadLine()) >> contractexpires >> contractwage >> contractgoalbonus >> contractassistbonus >>
      contractcleanbonus >> lastweeksgoalbonus >> lastweeksassistbonus >> lastweekscleanbonus >>
      thisweeksgoalbonus >> thisweeksassistbonus >> thisweekscleanbonus >> lastweeksshirtsales;
  TFields(s.ReadLine()) >> pace >> shooting >> passing >> heading >> tackling >> dribbling >> flair >> interviewskill >>
      crossing >> freekicks >> corners >> positioning >> shortpassing >> longpassing >> aggression >> longshots >>
      finishing >> penalties;
  for (size_t i = 0; i < 10; ++i) TFields(s.ReadLine()) >> boots[i] >> items[i] >> vehicles[i] >> property[i];
  for (size_t i = 0; i < 9; ++i) TFields(s.ReadLine()) >> sponsor_amount[i] >> sponsor_expires[i];
  TFields(s.ReadLine()) >> relationboss >> relationteam >> relationfans >> relationfriends >> relationgirlfriend >>
      relationsponsors >> relationfame >> captain >> girlscandalrating >> lastspendtimefriends >>
      lastspendtimegirlfriend;
  TFields(s.ReadLine()) >> playbuttontype;
  TFields(s.ReadLine()) >> transferlisted >> desiredcontinentid >> desirednationid >> desiredleagueid >>
      desiredclubid >> onloanfrom >> loanexpires >> oldbossrel >> oldteamrel >> oldfansrel;
  TFields(s.ReadLine()) >> energy >> NRG >> booze >> gambling >> injury >> freetime >> takenpainkillers >> shinpads >>
      boughtmusic >> boughtgame >> boughtfilm >> drugs;
  TFields(s.ReadLine()) >> currentyellowsclub >> currentyellowscontinent >> currentyellowsinternational >> banclub >>
      bancontinent >> baninternational;
  {
    TFields f(s.ReadLine());
    for (int& c : interestedclubs) f >> c;
    f >> lasttransferdate;
  }
  skillshash = CutText(Trim(s.ReadLine()), kMaxCodeText);
  // Checked before anything else is read, as the message belongs to the load.
  CheckSkillHash();
  TFields(s.ReadLine()) >> Cut{passhash, kMaxCodeText} >> Cut{premiumhash, kMaxCodeText} >>
      Cut{lastconnecthash, kMaxCodeText};
  passhash = Trim(passhash), premiumhash = Trim(premiumhash), lastconnecthash = Trim(lastconnecthash);
  if (!ReadProfileRows(s, [this](const String& row) {
        WriteLog(row);
        history->AddLast(THistory::CreateFromString(row));
      })) {
    return;
  }
  TFields(s.ReadLine()) >> tipcount;
  {
    TFields f(s.ReadLine());
    for (int& p : helppages) f >> p;
  }
  ClampLoadedValues(*this);
}

bool TProfile::SaveGame(const String& newname, const char16_t* failtext) {
  WriteLog(u"SaveGame");
  if (!newname.empty() && !IsFitSaveName(newname)) {
    // The save-as of the options refuses such names before; nothing else may pass one.
    WriteLog(u"SaveGame: not a save name");
    return false;
  }
  const String folder = SaveFolder();
  // A failed copy keeps the backup there was (the copy replaces it only when whole).
  if (!newname.empty()) {
    if (!careerglobals.savefilename.empty()) CopyFile(folder + careerglobals.savefilename, folder + newname + u".bak");
    careerglobals.savefilename = newname + u".sav";
  } else if (!careerglobals.savefilename.empty()) {
    String backup = careerglobals.savefilename;
    if (EndsWith(backup, u".sav")) backup.resize(backup.size() - 4);
    CopyFile(folder + careerglobals.savefilename, folder + backup + u".bak");
  }
  if (careerglobals.savefilename.empty()) {
    WriteLog(u"SaveGame: no save file yet");
    return false;
  }

  // Written beside the old save and moved over it only when whole: a failure half way leaves the
  // previous save as it was.
  if (!WriteSaveFile(folder + careerglobals.savefilename)) {
    WriteLog(u"SaveGame: could not write " + careerglobals.savefilename);
    TScreen::DoMessage(Replace(GetLocalisedText(failtext), u"$filename", careerglobals.savefilename), 0, 1);
    return false;
  }
  return true;
}

void TProfile::SaveMatchDay() {
  if (CareerUi().KeepsMatchDaySaves()) {
    SaveGame(String());
    return;
  }
  if (!careerglobals.savefilename.empty()) SavePayload();
}

std::vector<uint8_t> TProfile::SavePayload() {
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  const String saving = GetLocalisedText(u"Saving");
  auto progress = [&](float percent) { TScreen::DoProgressBar(percent, saving, u"FF0000", 0); };
  currentprofile->SaveProfile(out);
  TAchievement::WriteData(out);
  progress(10);
  TContinent::WriteData(out);
  progress(20);
  TNation::WriteData(out);
  progress(30);
  TClub::WriteData(out);
  progress(60);
  TCompetition::WriteData(out, 0);
  progress(80);
  TPromotionPlace::WriteData(out);
  progress(90);
  TScreen_Stable::WriteData(out);
  progress(100);
  TContractOffer::WriteData(out);
  return bank->Data();
}

int TProfile::WriteSaveFile(const String& path) {
  // The whole payload is built in memory first.
  const std::vector<uint8_t> payload = SavePayload();
  return WriteZipEntry(path, kSaveEntryName, payload.data(), payload.size(), savekeys.savepassword) ? 1 : 0;
}

namespace {
void TellNotLoaded(const String& filename) {
  TScreen::DoMessage(Replace(GetLocalisedText(u"CMESSAGE_COULDNOTLOADFILE"), u"$filename", filename), 0, 1);
}

// The save filename of the save folder loaded; a failure is told when tell is set.
int LoadFromSaveFolder(const String& filename, bool fit, bool tell) {
  careerglobals.savefilename = filename;
  StreamPtr entry = fit ? OpenZipEntry(SaveFolder() + filename, kSaveEntryName, savekeys.savepassword, kMaxSaveEntryBytes)
                        : nullptr;
  if (!entry) {
    if (tell) TellNotLoaded(filename);
    return 0;
  }
  return TProfile::LoadSaveEntry(entry, tell);
}
}  // namespace

int TProfile::LoadSavedGame(const String& filename) {
  WriteLog(u"LoadGame");
  String base = filename;
  if (EndsWith(base, u".sav")) base.resize(base.size() - 4);
  // Only a name the save folder can hold is opened there.
  const bool fit = IsFitSaveName(base);
  if (LoadFromSaveFolder(filename, fit, false)) return 1;
  // The list of saves reads only the head of each, so a save damaged further on is listed and
  // fails here: a backup that opens is offered in its place, and never copied over it unasked.
  const String backup = SaveFolder() + base + u".bak";
  if (!fit || FileType(backup) != 1 || !OpenZipEntry(backup, kSaveEntryName, savekeys.savepassword, kMaxSaveEntryBytes)) {
    TellNotLoaded(filename);
    return 0;
  }
  WriteLog(u"LoadGame: the save did not load, its backup opens");
  if (TScreen::DoMessage(Replace(GetLocalisedText(u"CMESSAGE_LOADFROMBACKUP"), u"$filename", filename), 1, 1) != 1)
    return 0;
  // The backup takes the save's place, so that the next save keeps a good backup beside it.
  if (!CopyFile(backup, SaveFolder() + filename)) {
    TellNotLoaded(filename);
    return 0;
  }
  return LoadFromSaveFolder(filename, fit, true);
}

int TProfile::LoadSaveFile(const String& path) {
  StreamPtr entry = OpenZipEntry(path, kSaveEntryName, savekeys.savepassword, kMaxSaveEntryBytes);
  if (!entry) {
    WriteLog(u"LoadSaveFile: could not open " + path);
    return 0;
  }
  return LoadSaveEntry(entry);
}

int TProfile::LoadSaveEntry(const StreamPtr& entry, bool tell) {
  auto stream = std::make_shared<TMyStream>(entry);
  TSaveRowLimit rowlimit;
  // The save is the whole career: nothing of the one in memory may remain.
  TProfile::ResetCurrent();
  TProfile& p = *currentprofile;
  p.LoadProfile(stream);

  const String loading = GetLocalisedText(u"Loading");
  auto progress = [&](float percent) { TScreen::DoProgressBar(percent, loading, u"00FF00", 0); };
  progress(10);
  TAchievement::LoadData(stream);
  progress(20);
  TContinent::LoadData(stream);
  progress(30);
  TNation::LoadData(stream);
  progress(40);
  TClub::LoadData(stream);
  progress(60);
  TCompetition::LoadData(stream);
  progress(80);
  TPromotionPlace::LoadData(stream);
  progress(90);
  TScreen_Stable::LoadData(stream);
  progress(100);
  TContractOffer::LoadData(stream);
  stream->Close();
  if (TableRowsRanOut()) {
    // More rows than any career holds, or a line longer than any row: a damaged or forged
    // file, never half a career.
    WriteLog(u"LoadSaveEntry: the save holds more rows or longer lines than a career can");
    TProfile::ResetCurrent();
    if (tell) TellNotLoaded(careerglobals.savefilename);
    return 0;
  }

  p.mynation = TNation::SelectById(p.nationid);
  p.myclub = TClub::SelectById(p.clubid);
  p.SetPlayButtonIcon();
  TScreen_GameMenu::SetUpScreen();
  PlayMusic(2);
  TClub::AverageOutStrengthAll();
  if (p.name.find(u'#') == String::npos && p.name.find(u'@') == String::npos) p.name += u'#';
  if (p.saveversion.find(u"#VERSION:1.10") != String::npos) DeleteCorruptKoreanData();
  return 1;
}

int TProfile::DeleteCorruptKoreanData() {
  if (!competitionlist) return 0;
  auto corrupt = [](int id) { return id >= 4320 && id <= 4355; };
  for (const auto& c : *competitionlist) {
    if (c->locale != 0 || c->level != 0 || c->based != 102) continue;
    if (corrupt(c->id)) {
      competitionlist->Remove(c);
      continue;
    }
    for (const auto& place : *c->lpromotionplaces)
      if (corrupt(place->promotiontoid)) c->lpromotionplaces->Remove(place);
  }
  return 0;
}

}  // namespace kv
