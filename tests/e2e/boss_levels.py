#!/usr/bin/env python3
"""Writes tests/e2e/boss_level_NN.scn, one scenario per boss level (5, 10,
..., 60).

    tests/e2e/boss_levels.py

Each scenario plays its boss level with the boss pilot from a store where
the level is the highest unlocked one, and checks the win: the boss reward
of 9000 coins, the unlock raised by one, and the wave director that ran the
level. Levels 5 to 30 and 60 play the live director's waves of their boss
index; levels 35 to 55 play the fixed wave script their set-up holds.
Level 60 also stores "is60thLevelCleared".
"""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BOSS_REWARD = 9000
SCRIPTS = {35: "WavesSystem1", 40: "WavesSystem3", 45: "WavesSystem4", 50: "WavesSystem5", 55: "WavesSystem6"}


def scenario(level):
    index = (level - 30 if level > 30 else level) // 5 - 1
    script = SCRIPTS.get(level)
    if script:
        waves = f"the fixed wave script {script} that the set-up \"Boss Level {level}\" holds"
        director = f"expect log the waves of Boss Level {level} are {script}'s\n"
    else:
        waves = f"the live director's waves of boss index {index}"
        director = "expect nolog the waves of Boss Level\n"
    return f"""# Boss level {level} played by the boss pilot: the start-up, the route from a
# store where {level} is the highest unlocked level, the boss scene at boss
# index {index} with {waves},
# through the three waves to the win. The win pays the boss reward and
# unlocks level {level + 1}.
# Written by tests/e2e/boss_levels.py.
# args: --seed {level}
# expect-output: autoplay: classic level {level}: Won
# expect-output: progress wave 3
# expect-output: scenario passed

pref set MaxLevelCleared_Mode_1 int {level}
autoplay classic:{level}
{director}expect log boss level complete
expect trace analytics level_completed level={level}
expect pref PlayerCash {BOSS_REWARD}
expect pref MaxLevelCleared_Mode_1 {level + 1}
""" + ("expect pref is60thLevelCleared 1\n" if level == 60 else "")


def main():
    for level in range(5, 61, 5):
        (HERE / f"boss_level_{level:02d}.scn").write_text(scenario(level))


if __name__ == "__main__":
    main()
