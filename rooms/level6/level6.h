// Room 6 (`level6`): the storage room engine with room 6's values: 18 items,
// panel items 1 to 6, the counted item 18 (three pieces), 13 hotspots (seven
// on the overview, six on the second wall "zoom2"), 23 views, five dial locks.
// Its props are in props.cpp, its locks in locks.cpp, its layout in
// level6.scene.
#pragma once

#include "rooms/engines/storage_engine.h"

namespace rooms {

class level6 : public StorageRoom {
 public:
  level6();
  static engine::RoomValues values();
  // After the fourth key: 600 ms later the door view "zoom33", then the ad.
  void succfdoor();
  bool call(const std::string& member);

 protected:
  void roomInit() override;

 private:
  bool doorPending_ = false;
};

}  // namespace rooms
