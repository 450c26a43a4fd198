/*
 * Decides which names may become files under saveloc and asks before a save is replaced.
 * IsFitSaveName only tests and RefuseSaveName only tells the player, while MayWriteSaveName builds
 * its path from the name as given, so the test has to come first.
 */
#include "ui/SaveFiles.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "ui/BuildSettings.h"
#include "ui/Locale.h"
#include "ui/Screen.h"

namespace kv {

const char16_t* const kSaveEntryName = u"kickvalefivesavefile";
const char* const kDefaultSavePassword = build::kDefaultSavePassword;
const char* const kDefaultSkillsSeal = build::kDefaultSkillsSeal;
TSaveKeys savekeys;
void ResetSaveKeys() { savekeys = TSaveKeys(); }

bool IsFitSaveName(const String& name) {
  if (name.empty() || static_cast<int>(name.size()) > kMaxSaveNameLength) return false;
  if (name.find(u"..") != String::npos) return false;
  bool onlydots = true;
  for (char16_t c : name) {
    // Separators of every system the game runs on, and anything unprintable.
    if (c == u'/' || c == u'\\' || c == u':') return false;
    if (c < 0x20 || c == 0x7F) return false;
    if (c != u'.' && c != u' ') onlydots = false;
  }
  // A name such as ". ." passes every test in the loop and is refused only here.
  return !onlydots;
}

String SaveFolder() { return saveloc + u"Save/"; }
String ReplayFolder() { return saveloc + u"Replays/"; }

void RefuseSaveName(const String& name) {
  String text = GetLocalisedText(u"CMESSAGE_BADSAVENAME");
  text = Replace(text, u"$filename", name);
  TScreen::DoMessage(text, 0, 1);
}

bool MayWriteSaveName(const String& name) {
  // The question is asked only when FileType gives 1; any other result counts as free.
  if (FileType(SaveFolder() + name + u".sav") != 1) return true;
  return TScreen::DoMessage(GetLocalisedText(u"CMESSAGE_FILEEXISTSOVERWRITE"), 1, 1) == 1;
}

}  // namespace kv
