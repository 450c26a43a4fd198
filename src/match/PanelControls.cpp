#include "match/PanelControls.h"

namespace kv {

void TPanel_Controls::SetUp() {}

}  // namespace kv
