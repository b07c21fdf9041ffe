#pragma once
// What the results screen hands on to: the gold paid (with its fly-in) and the ranking.

namespace Dino {

// Pays `amount` gold through the gold fly-in (LMoney::AddMoney: credited at once, the coins
// follow). Amounts of 0 or less pay nothing.
void PayGold(double amount);

// Opens the ranking with the game just ended ranked in. Without a ranking screen the next game
// is prepared at once, as the ranking's button would.
void ShowRankNew();

} // namespace Dino
