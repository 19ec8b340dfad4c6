#!/usr/bin/env python3
"""Flies every mission of a built data set with three scripted pilots.

    tools/pilots.py [BUILD_DIR] [--tries N] [--seconds S] [--pilots idle,bot,random]
                    [--missions NAME,...] [--ships first|all|NAME,...] [--markdown]
                    [--recordings DIR]
    tools/pilots.py [BUILD_DIR] --check-idle SECONDS

The pilots fly the real game through zerant-replay (headless), reading the
world after every few ticks from its "state" line:

  idle    touches nothing: how long a new player lasts who has not found the keys;
  bot     turns toward the nearest coin (the repair kit when badly damaged, the
          energy cell when low), thrusts to get there and fires at whatever
          rock is ahead: a first-time player who thrusts and shoots;
  random  random keys, changed every few ticks from a seeded generator.

Each pilot flies every mission TRIES times in a row (the game's one random
sequence runs on, so every try meets another layout), each try until the
mission is won or lost or SECONDS of game time have passed. The table gives,
per mission and pilot, the tries won and the median time survived and score
reached. Single missions fly the first ship of the list, as a new player
does, unless --ships names others (chosen with the choice screen's ship
arrow); campaign missions are opened through the menu with every mission
unlocked, and fly the ship the campaign prescribes.

--recordings DIR keeps the recording the game makes of every try, in DIR,
named by mission, ship and pilot ("Test_Flight-Tur-bot.zrec",
"Campaign-1_Training-bot.zrec"; a try after the first adds "-2", "-3" ...).

--check-idle SECONDS is the test that the game's first minutes stay gentle:
the idle pilot must survive SECONDS in the first single mission of the list
and in campaign mission 1; the exit status is 1 when it does not.
"""

import argparse
import json
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

# Where the menus put their buttons (the texts stand at these points).
MAIN_CAMPAIGN = (60, 65)
MAIN_SINGLE = (60, 105)
START = (665, 465)
NEXT_MISSION = (195, 397)
NEXT_SHIP = (195, 197)

# The flight keys zerant-replay knows by name.
THRUST, LEFT, RIGHT, FIRE = "UP", "LEFT", "RIGHT", "SPACE"


class Game:
    """One zerant-replay process, fed a line at a time through a pipe."""

    def __init__(self, build, root, pilot_keys=False):
        self.process = subprocess.Popen(
            [os.path.join(build, "zerant-replay"), "--root", root]
            + (["--pilot-keys"] if pilot_keys else []) + ["-"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
            bufsize=1,
        )
        self.held = set()
        self.send("char 32", "tick 2")  # skip the intro; the menu is drawn once

    def send(self, *lines):
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()

    def state(self):
        self.send("state")
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("zerant-replay ended unexpectedly")
        return json.loads(line)

    def dump(self):
        """The game's whole state, as zerant-replay's dump line writes it."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "dump.json")
            self.send("dump " + path)
            self.state()  # answered once the dump before it is written
            with open(path, encoding="utf-8") as dump:
                return json.load(dump)

    def click(self, at):
        # A click hits what the last menu frame saw under the cursor.
        self.send("move %d %d" % at, "tick 2", "click", "tick 2")

    def hold(self, keys):
        for key in sorted(self.held - keys):
            self.send("up " + key)
        for key in sorted(keys - self.held):
            self.send("down " + key)
        self.held = set(keys)

    def leave_mission(self):
        self.hold(set())
        self.send("char 27", "tick 2")

    def close(self):
        try:
            self.send("close")
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self.process.wait()


def angle_to(dx, dy):
    """Heading in whole degrees as the game counts them: 0 right, clockwise."""
    return math.degrees(math.atan2(dy, dx)) % 360


def turn_between(heading, wanted):
    """Signed degrees from heading to wanted, -180..180 (positive: clockwise)."""
    return (wanted - heading + 180) % 360 - 180


class IdlePilot:
    step = 10

    def keys(self, state):
        return set()


class RandomPilot:
    step = 8

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.fired = False

    def keys(self, state):
        keys = {k for k in (THRUST, LEFT, RIGHT) if self.random.random() < 0.5}
        # A missile leaves on each new press of Space.
        self.fired = not self.fired and self.random.random() < 0.6
        if self.fired:
            keys.add(FIRE)
        return keys


class BotPilot:
    """Steers its velocity toward the target: points the ship along the
    difference between the velocity it wants and the one it has, and thrusts
    when it points that way. That also brakes, by turning round."""

    step = 2
    cruise = 4.0  # pixels per tick it likes to fly at
    aim = 12  # degrees either side of the heading it fires into
    reach = 420  # pixels it fires across

    def __init__(self):
        self.fired = False

    def target(self, state):
        ship, pickups = state["Ship"], state["Pickups"]
        wanted = "Kc.bmp"
        if ship["Damage"] >= 60:
            wanted = "Demage.bmp"
        elif ship["Energy"] < 20:
            wanted = "Energy.bmp"
        choices = [p for p in pickups if p["Picture"] == wanted] or pickups
        if not choices:
            return None
        return min(choices, key=lambda p: math.hypot(p["X"] - ship["X"], p["Y"] - ship["Y"]))

    def rock_ahead(self, state):
        ship = state["Ship"]
        for rock in state["Meteorites"]:
            dx, dy = rock["X"] - ship["X"], rock["Y"] - ship["Y"]
            if math.hypot(dx, dy) > self.reach:
                continue
            if abs(turn_between(ship["Angle"], angle_to(dx, dy))) <= self.aim:
                return True
        return False

    def keys(self, state):
        ship = state["Ship"]
        keys = set()
        goal = self.target(state)
        if goal is not None:
            dx, dy = goal["X"] - ship["X"], goal["Y"] - ship["Y"]
            distance = math.hypot(dx, dy) or 1.0
            speed = min(self.cruise, distance / 12)
            ex = dx / distance * speed - ship["VX"]
            ey = dy / distance * speed - ship["VY"]
            if math.hypot(ex, ey) > 0.3:
                turn = turn_between(ship["Angle"], angle_to(ex, ey))
                if turn > ship["Handling"] / 2:
                    keys.add(RIGHT)
                elif turn < -ship["Handling"] / 2:
                    keys.add(LEFT)
                if abs(turn) < 25 and ship["Energy"] > 3:
                    keys.add(THRUST)
        self.fired = not self.fired and self.rock_ahead(state)
        if self.fired:
            keys.add(FIRE)
        return keys


def make_pilot(name, seed):
    if name == "idle":
        return IdlePilot()
    if name == "bot":
        return BotPilot()
    return RandomPilot(seed)


class Mission:
    def __init__(self, name, campaign_number=0, ship_number=1, ship_name=""):
        self.name = name
        self.campaign_number = campaign_number
        self.ship_number = ship_number  # in the choice screen's list, from 1
        self.ship_name = ship_name  # the ship file's name without ".shi"
        self.ship_chosen = False  # flown with a ship --ships asked for

    def with_ship(self, number, name):
        mission = Mission(self.name, self.campaign_number, number, name)
        mission.ship_chosen = True
        return mission

    def label(self):
        return ("Campaign/" if self.campaign_number else "") + self.name

    def recording_name(self, pilot):
        """What --recordings calls a try's recording, before its ".zrec"."""
        stem = os.path.splitext(self.label())[0].replace("/", "-")
        ship = "" if self.campaign_number or not self.ship_name else "-" + self.ship_name
        return "%s%s-%s" % (stem, ship, pilot)

    def open(self, game):
        """Brings the game to the mission's choice screen and starts it."""
        if self.campaign_number:
            game.click(MAIN_CAMPAIGN)
            for _ in range(self.campaign_number - 1):
                game.click(NEXT_MISSION)
            game.click(START)
            return
        if self.ship_number > 1:
            # The ship arrow steps from the first ship; "start" keeps the
            # ship chosen.
            game.click(MAIN_SINGLE)
            for _ in range(self.ship_number - 1):
                game.click(NEXT_SHIP)
        game.send("start " + self.name)

    def again(self, game):
        if self.campaign_number:
            game.click(START)
        else:
            game.send("start " + self.name)


def fly(game, pilot, seconds, tick_ms):
    """One try, from the first tick of the mission: (outcome, seconds, score),
    the outcome "won", "lost" or "alive" (when the time ran out)."""
    state = game.state()
    first = state["Tick"]
    last_tick = first + int(seconds * 1000 / tick_ms)
    while not state["MissionOver"] and state["Tick"] < last_tick:
        game.hold(pilot.keys(state))
        game.send("tick %d" % min(pilot.step, last_tick - state["Tick"]))
        state = game.state()
    won = state["MissionOver"] and state["Score"] >= state["TargetScore"]
    lost = state["MissionOver"] and not won
    outcome = "won" if won else ("lost" if lost else "alive")
    return outcome, (state["Tick"] - first) * tick_ms / 1000.0, state["Score"]


def private_tree(build):
    """A portable copy of the built game with every campaign mission
    unlocked, so nothing the runs do touches the build folder or the
    player's own folders; the game records every flight in its
    recordings/."""
    root = tempfile.mkdtemp(prefix="zerant-pilots-")
    shutil.copy(os.path.join(build, "Options.ini"), root)
    shutil.copy(os.path.join(build, "portable"), root)
    for folder in ("DATA", "english", "czech"):
        shutil.copytree(os.path.join(build, folder), os.path.join(root, folder))
    with open(os.path.join(root, "DATA", "Campaign", "Save.ini"), "w") as save:
        save.write("[ULOZENI]\nmise=9\n")
    return root


def read_game(build, root):
    """The missions in the order the game lists them, its frame time and
    its ships (the files' names without ".shi", in the choice screen's
    order)."""
    game = Game(build, root)
    try:
        dump = game.dump()
    finally:
        game.close()
    ships = [os.path.splitext(name)[0] for name in dump["ShipFiles"]]
    missions = [Mission(name, ship_name=ships[0] if ships else "")
                for name in dump["MissionFiles"]]
    for place, name in enumerate(dump["CampaignFiles"], start=1):
        if name:
            missions.append(Mission(name, place))
    return missions, max(1, dump["TimerInterval"]), ships


def with_ships(missions, ships, wanted):
    """Each single mission once per ship wanted ("first", "all" or names);
    campaign missions as they are."""
    if wanted == "first":
        return missions
    names = ships if wanted == "all" else [n for n in wanted.split(",") if n]
    for name in names:
        if name.lower() not in (s.lower() for s in ships):
            raise SystemExit("no such ship: %s (the ships: %s)" % (name, ", ".join(ships)))
    out = []
    for mission in missions:
        if mission.campaign_number:
            out.append(mission)
            continue
        for number, ship in enumerate(ships, start=1):
            if ship.lower() in (n.lower() for n in names):
                out.append(mission.with_ship(number, ship))
    return out


class Recordings:
    """Moves the recording of each try out of the replay root into a folder
    of its own, named by mission, ship and pilot."""

    def __init__(self, root, folder):
        self.source = os.path.join(root, "recordings")
        self.folder = folder
        if folder:
            os.makedirs(folder, exist_ok=True)

    def keep(self, name):
        """The path the try's recording was kept at; None without a folder."""
        if not self.folder:
            return None
        made = sorted(os.listdir(self.source)) if os.path.isdir(self.source) else []
        if len(made) != 1:
            raise RuntimeError("expected one new recording in %s, found %s" % (self.source, made))
        path = os.path.join(self.folder, name + ".zrec")
        shutil.move(os.path.join(self.source, made[0]), path)
        return path


def run(build, root, mission, pilot_name, tries, seconds, tick_ms, seed, recordings=None,
        before_leaving=None):
    """Flies the tries; keeps each try's recording when recordings has a
    folder. before_leaving(game, attempt), when given, runs at the end of
    each try while the mission is still on the screen."""
    game = Game(build, root)
    results = []
    try:
        mission.open(game)
        for attempt in range(tries):
            if attempt:
                mission.again(game)
            pilot = make_pilot(pilot_name, seed * 1000 + attempt)
            results.append(fly(game, pilot, seconds, tick_ms))
            if before_leaving:
                before_leaving(game, attempt)
            game.leave_mission()
            if recordings:
                game.state()  # answered once the flight's recording is written
                suffix = "-%d" % (attempt + 1) if attempt else ""
                recordings.keep(mission.recording_name(pilot_name) + suffix)
    finally:
        game.close()
    return results


def summary_row(mission, pilot, results):
    label = mission.label() + (" (%s)" % mission.ship_name if mission.ship_chosen else "")
    won = sum(1 for outcome, _, _ in results if outcome == "won")
    lost = sum(1 for outcome, _, _ in results if outcome == "lost")
    survived = statistics.median(t for _, t, _ in results)
    shortest = min(t for _, t, _ in results)
    score = statistics.median(s for _, _, s in results)
    won_times = [t for outcome, t, _ in results if outcome == "won"]
    to_win = "%.0f s" % statistics.median(won_times) if won_times else "-"
    return [
        label,
        pilot,
        "%d of %d" % (won, len(results)),
        "%d" % lost,
        "%.0f s" % survived,
        "%.0f s" % shortest,
        "%g" % score,
        to_win,
    ]


HEADER = ["mission", "pilot", "won", "lost", "survived (median)", "shortest", "score (median)",
          "time to win (median)"]


def print_table(rows, markdown):
    if markdown:
        print("| " + " | ".join(HEADER) + " |")
        print("|" + "|".join("---" for _ in HEADER) + "|")
        for row in rows:
            print("| " + " | ".join(row) + " |")
        return
    widths = [max(len(str(r[i])) for r in rows + [HEADER]) for i in range(len(HEADER))]
    for row in [HEADER] + rows:
        print("  ".join(str(cell).ljust(w) for cell, w in zip(row, widths)))


def check_idle(build, root, seconds, missions, tick_ms):
    first_single = next(m for m in missions if not m.campaign_number)
    first_campaign = next(m for m in missions if m.campaign_number == 1)
    failed = False
    for mission in (first_single, first_campaign):
        outcome, survived, _ = run(build, root, mission, "idle", 1, seconds, tick_ms, 1)[0]
        ok = outcome != "lost"
        failed |= not ok
        print("%s: the idle pilot %s %.1f s" % (
            mission.label(), "survived" if ok else "was destroyed after", survived))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--tries", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=180)
    parser.add_argument("--pilots", default="idle,bot,random")
    parser.add_argument("--missions", default="")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ships", default="first",
                        help="single missions fly the first ship, all of them, or the ships named")
    parser.add_argument("--recordings", metavar="DIR",
                        help="keep each try's recording in DIR, named by mission, ship and pilot")
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--check-idle", type=float, metavar="SECONDS")
    args = parser.parse_args()

    root = private_tree(args.build)
    try:
        missions, tick_ms, ships = read_game(args.build, root)
        if args.check_idle is not None:
            return check_idle(args.build, root, args.check_idle, missions, tick_ms)
        wanted = {m.lower() for m in args.missions.split(",") if m}
        recordings = Recordings(root, args.recordings)
        rows = []
        for mission in with_ships(missions, ships, args.ships):
            if wanted and mission.name.lower() not in wanted and mission.label().lower() not in wanted:
                continue
            for pilot in args.pilots.split(","):
                results = run(args.build, root, mission, pilot, args.tries, args.seconds,
                              tick_ms, args.seed, recordings)
                rows.append(summary_row(mission, pilot, results))
                print(" ".join(rows[-1]), file=sys.stderr, flush=True)
        print_table(rows, args.markdown)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
