#pragma once

namespace engine {
class Registry;
}

/// Registers the ad manager, the consent step, the banner component and the
/// analytics start-up.
void register_ads_types(engine::Registry& r);
