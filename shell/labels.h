// Self-localising labels, as the rest of the shell sees them.
#pragma once

namespace stage {
class Clip;
}

namespace shell {

// The labels in `root` (itself included) fetch their texts anew, as when they
// come on screen: for a panel that outlives a change of language.
void refreshLabels(stage::Clip& root);

}  // namespace shell
