// A continent and its football federation.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "world/LineStream.h"

namespace kv {

struct TContinent : TObject {
  int id = 0;  // from 1; nations refer to it in `continent`, continental competitions in `based`
  String name;
  String tla;
  String continentality;  // adjective form
  String federationname;
  String federationshortname;
  int strength = 0;

  // Every continent in load order; created on first use.
  static std::shared_ptr<ObjectList<TContinent>> list;

  // A new continent, appended to the list.
  static std::shared_ptr<TContinent> New();
  // Parses one table row; a row whose id is below 1 is skipped.
  static void CreateContinent(String row);
  // Replaces the continents from the stream, or from the master table when stream is null.
  static int LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  static void SaveMaster(int ask, int mobile);
  static std::shared_ptr<TContinent> SelectById(int id);
};

inline auto& continentlist = TContinent::list;

}  // namespace kv
