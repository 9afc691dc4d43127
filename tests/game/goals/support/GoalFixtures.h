#pragma once

// Small goal files for the tests. Targets are kept low so a few reports complete a goal; the names are the game's.

/// Four achievements: two share "hints" (targets 2 and 4), then "words" (3) and the India country tag (2).
inline constexpr const char* kAchievementsFixture = R"({"Achievements":[
 {"Name":"Use Hint for 25 times","KeyTag":"hints","CurrCount":0,"Target":2,"Reward":20,"RewardClaimed":false,"Status":false},
 {"Name":"Use Hint option for 50 times","KeyTag":"hints","CurrCount":0,"Target":4,"Reward":40,"RewardClaimed":false,"Status":false},
 {"Name":"Spell 100 words","KeyTag":"words","CurrCount":0,"Target":3,"Reward":30,"RewardClaimed":false,"Status":false},
 {"Name":"Complete all levels of India","KeyTag":"Indialevel","CurrCount":0,"Target":2,"Reward":100,"RewardClaimed":false,"Status":false}
]})";

/// Five days, each told apart by its first mission; day 1 has two missions sharing "words".
inline constexpr const char* kMissionsFixture = R"({
 "Day1":[{"Name":"Spell 25 words","KeyTag":"words","CurrCount":0,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false},
         {"Name":"Spell 50 words","KeyTag":"words","CurrCount":0,"Target":3,"Reward":50,"RewardClaimed":false,"Status":false},
         {"Name":"Clear 25 levels","KeyTag":"levels","CurrCount":0,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false}],
 "Day2":[{"Name":"Get 25 GOOD combos","KeyTag":"good","CurrCount":0,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false}],
 "Day3":[{"Name":"Use Hint for 10 times","KeyTag":"hints","CurrCount":0,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false}],
 "Day4":[{"Name":"Get 25 Amazing combos","KeyTag":"amazing","CurrCount":0,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false}],
 "Day5":[{"Name":"Collect 10 Bonus word","KeyTag":"bonusword","CurrCount":0,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false}]
})";
