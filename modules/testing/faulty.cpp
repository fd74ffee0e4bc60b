// Faulty room modules for the loader's tests, one fault per build:
//   VM_FAULT_WRONG_VERSION  a sound room built for another interface version
//   VM_FAULT_NO_ENTRY       a library without the entry point
//   VM_FAULT_UNRESOLVED     needs a function the game does not have
//   VM_FAULT_THROWS         its entry throws while making the room
#include <memory>
#include <stdexcept>

#include "platform/module_loader.h"
#include "stage/stage.h"

namespace {

[[maybe_unused]] std::shared_ptr<stage::Clip> makeRoom(stage::Stage& st) {
#ifdef VM_FAULT_THROWS
  (void)st;
  throw std::runtime_error("the room's pictures are missing");
#else
  return st.makePlain(stage::Kind::Clip, "faultyRoom");
#endif
}

}  // namespace

#ifdef VM_FAULT_UNRESOLVED
namespace stage {
void vmFunctionNoGameHas();
}
#endif

#ifdef VM_FAULT_NO_ENTRY
extern "C" __attribute__((visibility("default"))) int vaultmere_something_else() { return 1; }
#else
VM_MODULE_ENTRY() {
#ifdef VM_FAULT_UNRESOLVED
  stage::vmFunctionNoGameHas();
#endif
#ifdef VM_FAULT_WRONG_VERSION
  static const platform::ModuleEntry entry{platform::kModuleInterfaceVersion + 1, &makeRoom};
#else
  static const platform::ModuleEntry entry{platform::kModuleInterfaceVersion, &makeRoom};
#endif
  return &entry;
}
#endif
