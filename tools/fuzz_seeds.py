#!/usr/bin/env python3
"""Sorts captured exchanges and shipped assets into per-target seed folders under fuzz/seeds/, and writes
the JSON dictionary (fuzz/json.dict) of every key the exchanges hold. Run by scripts/fuzz_seeds."""
import hashlib
import json
import pathlib
import shutil
import sys

root = pathlib.Path(__file__).resolve().parent.parent
capture = pathlib.Path(sys.argv[1])
seeds = root / "fuzz" / "seeds"
resources = root / "assets" / "Resources"

# Reply families by the API path's prefix.
REPLY_TARGETS = {
    "session_reply_fuzz": ["auth_", "profile_", "file"],
    "order_reply_fuzz": ["PUT_stock_", "stock_delOrder", "stock_subOrderCount", "stock_changeOrderPrice",
                         "stock_sellAllStock"],
    "account_reply_fuzz": ["stock_get"],
    "group_reply_fuzz": ["dvp_", "self_selected_"],
    "phone_tutorial_reply_fuzz": ["phone_", "tutorial_"],
    "rank_reply_fuzz": ["rank_", "forum_tagrank"],
    "event_reply_fuzz": ["event_"],
    "mail_reply_fuzz": ["sysmail_", "notify_"],
}


def put(target, data, ext=""):
    folder = seeds / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / (hashlib.sha1(data).hexdigest()[:12] + ext)).write_bytes(data)


def api_of(name):
    # "POST_stock_getUGL_123_0.json" -> "POST_stock_getUGL"
    return name.rsplit("_", 2)[0]


for target in list(REPLY_TARGETS) + ["status_routing_fuzz", "server_request_fuzz", "version_file_fuzz",
                                     "bundle_archive_fuzz", "bundle_records_fuzz", "data_asset_fuzz",
                                     "template_fuzz", "asset_bytes_fuzz", "rich_text_fuzz", "settings_files_fuzz"]:
    shutil.rmtree(seeds / target, ignore_errors=True)

keys = set()
replies = sorted((capture / "replies").iterdir())
for i, reply in enumerate(replies):
    api = api_of(reply.name)
    body = reply.read_bytes()
    if api.startswith("GET_version_file"):
        put("version_file_fuzz", body, ".xml")
        continue
    if api.startswith("GET_bundles"):
        if api.endswith("assetBundle"):
            put("bundle_archive_fuzz", body)
        elif api.endswith(("Vodra_data", "Urls_json")):
            put("bundle_records_fuzz", body, ".json")
        continue
    path = api.split("_", 1)[1]
    for target, prefixes in REPLY_TARGETS.items():
        if any(api.startswith(p) or path.startswith(p) for p in prefixes):
            put(target, body, ".json")
    # The routing target: a request picker byte, the status (200), then the body.
    put("status_routing_fuzz", bytes([i % 256, 0, 200]) + body)
    try:
        def walk(v):
            if isinstance(v, dict):
                for k, x in v.items():
                    keys.add(k)
                    walk(x)
            elif isinstance(v, list):
                for x in v:
                    walk(x)
        walk(json.loads(body))
    except ValueError:
        pass

for request in sorted((capture / "requests").iterdir()):
    if request.name.startswith(("POST_", "PUT_")):
        data = request.read_bytes()
        put("server_request_fuzz", data, ".txt")
        try:
            keys.update(json.loads(data.split(b"\n", 1)[1]).keys())
        except (ValueError, AttributeError, IndexError):
            pass

for built in sorted((capture / "bundles").rglob("*")):
    if built.suffix == ".assetBundle":
        put("bundle_archive_fuzz", built.read_bytes())
    elif built.name == "Vodra.data":
        put("bundle_records_fuzz", built.read_bytes(), ".json")

for table in sorted((resources / "ResourcesAB" / "StaticData").glob("*.json")) + sorted(
        (resources / "TextTable").glob("*.json")):
    put("data_asset_fuzz", table.read_bytes(), ".json")
for template in sorted((resources / "Prefabs").rglob("*.json")):
    put("template_fuzz", template.read_bytes(), ".json")
    put("asset_bytes_fuzz", b"\x01" + template.read_bytes())
for table in sorted((resources / "ResourcesAB" / "StaticData").glob("*.json"))[:4]:
    put("asset_bytes_fuzz", b"\x00" + table.read_bytes())
for sprite in sorted((resources / "UI").rglob("*.png")):
    if sprite.stat().st_size <= 4096:
        sidecar = sprite.with_name(sprite.name + ".json")
        put("asset_bytes_fuzz", b"\x02" + sprite.read_bytes())
        if sidecar.exists():
            side = sidecar.read_bytes()
            put("asset_bytes_fuzz", b"\x04" + len(side).to_bytes(2, "big") + side + sprite.read_bytes())

# Rich text: the texts of the text tables that carry tags.
for table in sorted((resources / "TextTable").glob("*.json")):
    def texts(v):
        if isinstance(v, dict):
            for x in v.values():
                yield from texts(x)
        elif isinstance(v, list):
            for x in v:
                yield from texts(x)
        elif isinstance(v, str) and "<" in v:
            yield v
    for text in texts(json.loads(table.read_text(encoding="utf-8"))):
        put("rich_text_fuzz", text.encode("utf-8"), ".txt")
put("rich_text_fuzz", "<color=#FF4D4F>漲 +1.25%</color> <b>台積電</b> <size=40>1,234.50</size>".encode(), ".txt")

put("settings_files_fuzz", b"\x00" + json.dumps(
    {"Token": "abc", "AccountType": 1, "Volume": 0.5, "Nan": {"float": "NaN"}}).encode())
put("settings_files_fuzz", b"\x01" + json.dumps(
    {"versionFileUrl": "https://127.0.0.1:3000", "defaultServerUrl": "https://127.0.0.1:3000",
     "loginPassword": "x", "registerPassword": "y"}).encode())

keys.update(["$type", "$ref", "$template", "status", "code", "message", "data", "token"])
lines = ["# JSON keys and tokens the decoders read (written by tools/fuzz_seeds.py).",
         '"{"', '"}"', '"["', '"]"', '":"', '","', '"true"', '"false"', '"null"', '"\\""']
lines += ['"\\"%s\\""' % k.replace("\\", "\\\\").replace('"', '\\"') for k in sorted(keys) if k.isprintable()]
(root / "fuzz" / "json.dict").write_text("\n".join(lines) + "\n", encoding="utf-8")
for folder in sorted(seeds.iterdir()):
    if folder.is_dir() and folder.name not in ("bodies", "manual"):
        print(f"{folder.name}: {len(list(folder.iterdir()))} seeds")
