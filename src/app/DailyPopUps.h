#pragma once

/// Registers the daily puzzle's pop-up kinds (its calendar and its day-complete pop-up) with the pop-up registry.
void registerDailyPopUps();
