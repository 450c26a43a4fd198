#include "ui/Settings.h"

#include "core/Files.h"
#include "core/KeyValue.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "platform/FileSystem.h"
#include "platform/System.h"
#include "ui/SaveFiles.h"

namespace kv {

TSettings settings;

String SettingsPath() { return datapath + u"Settings/Settings.txt"; }

namespace {

// The key=value reading rules (first line that begins with the key, without regard to case; the
// value after one separator character), but the value keeps the case it was written in: a folder
// name must survive on a disk that tells "Games" from "games".
String LoadVariableStringAsWritten(const String& path, const String& key) {
  String k = ToLower(key);
  WriteLog(u"Load variable: " + k);
  StreamPtr in = OpenFile(GamePath(path));
  if (!in) {
    WriteLog(u"Could not open file: " + path + u": " + k);
    return String();
  }
  while (!in->Eof()) {
    String line = in->ReadLine();
    if (StartsWith(ToLower(line), k)) {
      in->Close();
      return CutText(Mid(line, static_cast<int>(k.size()) + 1), kMaxSettingText);
    }
  }
  in->Close();
  WriteLog(u"Could not load variable: " + k);
  return String();
}

// Parents too: a fresh account may have no documents folder yet.
void MakeFolder(const String& path) { CreateDir(path, true); }

}  // namespace

String MakeSaveLoc(const String& value, const String& documents, const String& home) {
  String s = Trim(value);
  if (!home.empty() && (s == u"~" || StartsWith(s, u"~/") || StartsWith(s, u"~\\"))) {
    String h = home;
    while (h.size() > 1 && h.back() == u'/') h.pop_back();
    s = h + u"/" + s.substr(s.size() > 1 ? 2 : 1);
  }
  if (s.empty() || (s.back() != u'/' && s.back() != u'\\')) s += u'/';
  if (s.size() < 3) s = documents + u"/Kickvale 5/";
  return s;
}

void MakeUserFolders() {
  MakeFolder(saveloc);
  MakeFolder(saveloc + u"Settings/");
  MakeFolder(saveloc + u"Save/");
  MakeFolder(saveloc + u"Replays/");
}

void ReadSettings() {
  const String path = SettingsPath();
  saveloc = MakeSaveLoc(LoadVariableStringAsWritten(path, u"saveloc"), DocumentsFolder(), HomeFolderPath());
  MakeUserFolders();
  settings.debuglevel = FloatToInt(LoadVariable(path, u"debug", 0, 2));
  settings.fullnames = FloatToInt(LoadVariable(path, u"fullnames", 0, 1));
  settings.nettimeout = FloatToInt(LoadVariable(path, u"nettimeout", 3, 99));
  settings.port = FloatToInt(LoadVariable(path, u"port", 0, 100000000));
  settings.proxy = LoadVariableString(path, u"proxy");
  // The career saves' password may be set here; it keeps its case, and is never logged.
  const String password = LoadVariableStringAsWritten(path, u"savepassword");
  savekeys.savepassword = password.empty() ? kDefaultSavePassword : ToUtf8(password);
  const String seal = LoadVariableStringAsWritten(path, u"skillsseal");
  savekeys.skillsseal = seal.empty() ? kDefaultSkillsSeal : ToUtf8(seal);
}

void ResetSettings() {
  settings = TSettings();
  saveloc.clear();
  ResetSaveKeys();
}

}  // namespace kv
