/*
 * Passes one registry on to the registration function of each state component.
 */
#include "state/register_types.h"

#include "state/level_steps_text.h"
#include "state/progress_words.h"

void register_state_types(engine::Registry& r) {
  register_progress_words(r);
  register_level_steps_text(r);
}
