#!/usr/bin/env python3
"""Writes tests/e2e/classic_level_NN.scn, one scenario per regular classic
level (1 to 59, not the boss levels), from content/data/classic_levels.json.

    tests/e2e/classic_levels.py build/dev/app/quillmarsh

Each scenario plays its level with the pilot from a store where the level is
the highest unlocked one, and checks the win: the unlock raised by one and the
coins the complete panel paid (the level's reward and 100 for each headshot).
The coins a run pays depend on how the fight went, so this script plays each
level once with the scenario's own seed and writes what it paid, after
checking that the award is the level's reward plus whole headshots. Run it
again when the fight changes (the soldiers, the pilot, the guns).
"""

import json
import pathlib
import re
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
HEADSHOT_COINS = 100


def scenario(level, record, coins):
    headshots = (coins - record["reward"]) // HEADSHOT_COINS
    return f"""# Classic level {level} played by the pilot: the start-up, the route through
# the menus from a store where {level} is the highest unlocked level, then the
# pilot through the touch controls against the level's {record["enemies"]} soldiers until
# the level is won. The win unlocks level {level + 1} and pays the level's
# {record["reward"]} coins and 100 for each headshot ({headshots} in this run of seed {level}).
# Written by tests/e2e/classic_levels.py.
# args: --seed {level}
# expect-output: autoplay: classic level {level}: Won
# expect-output: scenario passed

pref set MaxLevelCleared_Mode_1 int {level}
autoplay classic:{level}
expect log saveMaxClearedLevelAfterLevelComplete...--------cleared level before inc:{level} levelSelected: {level}
expect log level complete
expect trace analytics level_completed level={level}
expect pref MaxLevelCleared_Mode_1 {level + 1}
expect pref PlayerCash {coins}
"""


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    table = json.loads((ROOT / "content/data/classic_levels.json").read_text())
    for record in table["levels"]:
        if record.get("boss"):
            continue
        level = record["level"]
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([program, "--autoplay", f"classic:{level}", "--seed", str(level), "--data-dir", data],
                                 capture_output=True, text=True)
        won = f"autoplay: classic level {level}: Won" in run.stdout
        paid = re.search(r"^  coins: (\d+) ", run.stdout, re.MULTILINE)
        if run.returncode != 0 or not won or not paid:
            sys.exit(f"classic level {level} was not won (exit {run.returncode}):\n{run.stdout[-3000:]}")
        coins = int(paid.group(1))
        if coins < record["reward"] or (coins - record["reward"]) % HEADSHOT_COINS:
            sys.exit(f"classic level {level} paid {coins}, not its reward {record['reward']} and whole headshots")
        (HERE / f"classic_level_{level:02d}.scn").write_text(scenario(level, record, coins))
        print(f"classic level {level}: won, {coins} coins")


if __name__ == "__main__":
    main()
