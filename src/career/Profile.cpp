#include "career/Profile.h"

#include "core/Log.h"
#include "core/Text.h"
#include "shell/Locale.h"
#include "shell/Screen.h"

namespace kv {

std::shared_ptr<TProfile> currentprofile = std::make_shared<TProfile>();
String savefilename;

int TProfile::SaveGame(const String& newname) {
  WriteLog(u"SaveGame: no career writer yet: " + newname + u".sav");
  return 0;
}


String TProfile::GetNewTip() {
  ++tipcount;
  if (tipcount > 50) tipcount = 1;
  String tip = GetLocalisedText(u"CTIP_" + IntToString(tipcount));
  if (tip.find(u'@') != String::npos) {
    tipcount = 1;
    tip = GetLocalisedText(u"CTIP_1");
  }
  return tip;
}

String TProfile::GetCurrentTip() {
  if (tipcount < 1 || tipcount > 50) tipcount = 1;
  return GetLocalisedText(u"CTIP_" + IntToString(tipcount));
}

float TProfile::GetStat(int stat, int level, int team, int year) const {
  (void)level;
  (void)team;
  (void)year;
  return stat >= 0 && stat < int(stattotals.size()) ? stattotals[size_t(stat)] : 0.0f;
}

String TProfile::GetOriginalName() const {
  int cut = Find(name, u"#");
  if (cut < 0) cut = Find(name, u"@");
  return cut < 0 ? name : Left(name, cut);
}

int TProfile::SetUp() {
  ResetCurrent();
  return 1;
}

void TProfile::ResetCurrent() { currentprofile = std::make_shared<TProfile>(); }

int TProfile::LoadSavedGame(const String& filename) {
  WriteLog(u"LoadSavedGame: no career reader yet: " + filename);
  TScreen::DoMessage(Replace(GetLocalisedText(u"CMESSAGE_COULDNOTLOADFILE"), u"$filename", filename), 0, 1);
  return 0;
}


}  // namespace kv
