#!/usr/bin/env python3
"""Makes the corpus of recorded flights that tests/world/recordings_test.cpp
flies again, and the state each must reach.

    tools/recordings/make_corpus.py [BUILD_DIR] [--corpus DIR]
    tools/recordings/make_corpus.py [BUILD_DIR] [--corpus DIR] --expect NAME.zrec ...

The first form flies, with the pilots of tools/pilots.py through the real
game (zerant-replay, headless), over the build's data set:

  - the bot on every campaign mission, keeping the first it wins and the
    first it loses;
  - the bot on every single mission with every ship (once with the ship a
    mission prescribes);
  - the bot with the cheat keys (--pilot-keys), typing d, e and s and
    Backspace twice in flight;
  - the idle pilot on the first single mission where a try survives five
    minutes.

Each recording lands in the corpus as NAME.zrec with NAME.json beside it:
the world as the game dumped it at the flight's last tick (the keys of the
world's dump and "MissionOver"). Every recording is then watched in the
game, and the watched world must end as the flown one did: a difference is
a flight that does not fly again, and the tool stops there.

--expect writes NAME.json for recordings already in the corpus (one from a
bug report): the world as the game's watch of it ends.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import pilots  # noqa: E402

LONG_FLIGHT_SECONDS = 305
BOT_SECONDS = 180  # the bot wins or loses every mission well before
CHEATS = {200: "100", 400: "101", 600: "115", 700: "8", 900: "8"}  # tick: d, e, s, Backspace
CHEAT_TICKS = 1200


def world_part(dump, keys):
    """The world's part of a game dump, under the keys the watch's world has."""
    return {key: dump[key] for key in keys}


def write_state(path, state):
    """One key a line, values compact: small, and a change shows in a diff."""
    lines = ["%s: %s" % (json.dumps(k), json.dumps(v, separators=(",", ":")))
             for k, v in sorted(state.items())]
    with open(path, "w", encoding="utf-8") as out:
        out.write("{\n" + ",\n".join(lines) + "\n}\n")


def watched_end(build, root, recording):
    """The world at the end of watching the recording in the game, with
    MissionOver; raises when the game refuses it."""
    game = pilots.Game(build, root)
    try:
        game.send("watch " + os.path.abspath(recording))
        while True:
            dump = game.dump()
            watch = dump["Watching"]
            if watch is None:
                raise RuntimeError("%s is not watched: %s" % (recording, dump["Messages"]))
            if watch["Tick"] >= watch["Ticks"]:
                state = dict(watch["World"])
                state["MissionOver"] = watch["MissionOver"]
                return state
            game.send("tick %d" % min(1000, watch["Ticks"] - watch["Tick"]))
    finally:
        game.close()


class Corpus:
    def __init__(self, build, root, folder):
        self.build, self.root, self.folder = build, root, folder
        self.flown = {}  # name: the game's dump at the flight's last tick
        self.recordings = pilots.Recordings(root, tempfile.mkdtemp(prefix="zerant-corpus-"))

    def fly(self, mission, pilot, seconds, tries=1):
        """Flies the tries; returns [(outcome, recording path, dump)]."""
        dumps = []
        results = pilots.run(self.build, self.root, mission, pilot, tries, seconds,
                             self.tick_ms, 1, self.recordings,
                             before_leaving=lambda game, _: dumps.append(game.dump()))
        out = []
        for attempt, ((outcome, _, _), dump) in enumerate(zip(results, dumps)):
            name = mission.recording_name(pilot) + ("-%d" % (attempt + 1) if attempt else "")
            out.append((outcome, os.path.join(self.recordings.folder, name + ".zrec"), dump))
        return out

    def keep(self, name, path, dump):
        shutil.copy(path, os.path.join(self.folder, name + ".zrec"))
        self.flown[name] = dump
        print("%s.zrec: %d bytes" % (name, os.path.getsize(path)), file=sys.stderr)

    def fly_cheats(self, mission):
        """The bot with the cheat keys, typing each of them in flight."""
        game = pilots.Game(self.build, self.root, pilot_keys=True)
        pilot = pilots.BotPilot()
        try:
            mission.open(game)
            state = game.state()
            first = state["Tick"]
            while state["Tick"] - first < CHEAT_TICKS and not state["MissionOver"]:
                flown = state["Tick"] - first
                for tick, char in CHEATS.items():
                    if flown <= tick < flown + pilot.step:
                        game.send("char " + char)
                game.hold(pilot.keys(state))
                game.send("tick %d" % pilot.step)
                state = game.state()
            dump = game.dump()
            game.leave_mission()
            game.state()
        finally:
            game.close()
        name = mission.recording_name("bot") + "-cheats"
        self.keep(name, self.recordings.keep(name), dump)


def prescribed_ship(build, mission):
    """The ship a single mission names in its file, without ".shi"; None."""
    with open(os.path.join(build, "DATA", mission.name), encoding="cp1250") as text:
        for line in text:
            key, _, value = line.strip().partition("=")
            if key.strip().lower() == "jmeno_lodi" and value.strip():
                return os.path.splitext(value.strip())[0]
    return None


def make(build, root, folder):
    missions, tick_ms, ships = pilots.read_game(build, root)
    corpus = Corpus(build, root, folder)
    corpus.tick_ms = tick_ms
    singles = [m for m in missions if not m.campaign_number]
    campaign = [m for m in missions if m.campaign_number]

    wanted = {"won", "lost"}
    for mission in campaign:
        outcome, path, dump = corpus.fly(mission, "bot", BOT_SECONDS)[0]
        if outcome in wanted:
            wanted.discard(outcome)
            corpus.keep(mission.recording_name("bot") + "-" + outcome, path, dump)
    if wanted:
        raise SystemExit("the bot never %s a campaign mission" % " or ".join(sorted(wanted)))

    for mission in singles:
        ship = prescribed_ship(build, mission)
        chosen = [(1, ship)] if ship else list(enumerate(ships, start=1))
        for number, name in chosen:
            flight = mission.with_ship(number, name)
            outcome, path, dump = corpus.fly(flight, "bot", BOT_SECONDS)[0]
            corpus.keep(flight.recording_name("bot"), path, dump)

    corpus.fly_cheats(singles[0].with_ship(1, ships[0]))

    for mission in singles:
        flights = corpus.fly(mission, "idle", LONG_FLIGHT_SECONDS, tries=5)
        alive = [f for f in flights if f[0] == "alive"]
        if alive:
            _, path, dump = alive[0]
            corpus.keep(mission.recording_name("idle") + "-five-minutes", path, dump)
            break
    else:
        raise SystemExit("the idle pilot survives five minutes of no single mission")

    for name, dump in sorted(corpus.flown.items()):
        recording = os.path.join(folder, name + ".zrec")
        watched = watched_end(build, root, recording)
        flown = world_part(dump, watched.keys())
        if flown != watched:
            differing = sorted(k for k in watched if flown[k] != watched[k])
            raise SystemExit("%s does not fly again to the state it was flown to: %s differ"
                             % (recording, ", ".join(differing)))
        write_state(os.path.join(folder, name + ".json"), flown)
    shutil.rmtree(corpus.recordings.folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--corpus", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data", "recordings"))
    parser.add_argument("--expect", nargs="+", metavar="NAME.zrec")
    args = parser.parse_args()
    os.makedirs(args.corpus, exist_ok=True)
    root = pilots.private_tree(args.build)
    try:
        if args.expect:
            for name in args.expect:
                recording = os.path.join(args.corpus, os.path.basename(name))
                state = watched_end(args.build, root, recording)
                write_state(os.path.splitext(recording)[0] + ".json", state)
                print("%s: expected state written" % recording, file=sys.stderr)
        else:
            make(args.build, root, args.corpus)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
