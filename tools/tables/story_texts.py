"""translation_story: the first story's lines in the story tables' 17 columns (no reader uses the table)."""

COLUMNS = ["id", "name", "img", "position", "dialog", "time", "trends", "expression", "functions",
           "postposition_id", "choice_txt", "precondition_id", "option", "option_value", "node", "reward",
           "reward_num"]

# id, speaker, portrait, side (1 left, 2 right), line
LINES = [
    ("1000101", "旁白", "", "0", "病毒爆發後的第三十天，城市已經淪陷。"),
    ("1000102", "莉莉", "images/draw/10001002.png", "1", "指揮官，你終於醒了！外面全是殭屍，我們必須馬上離開。"),
    ("1000103", "指揮官", "images/draw/10001001.png", "2", "其他倖存者呢？"),
    ("1000104", "莉莉", "images/draw/10001002.png", "1", "大家都躲在舊警察局裡，可是彈藥快用完了。"),
    ("1000105", "指揮官", "images/draw/10001001.png", "2", "那就先去警察局，帶上所有能戰鬥的人。"),
    ("1000106", "旁白", "", "0", "街道盡頭傳來一陣低沉的嘶吼聲……"),
    ("1000107", "莉莉", "images/draw/10001002.png", "1", "小心！牠們來了！"),
    ("1000108", "指揮官", "images/draw/10001001.png", "2", "全員準備戰鬥！"),
    ("1000201", "老馬", "images/draw/10001003.png", "1", "幹得漂亮，新來的。這座城市需要你這樣的人。"),
    ("1000202", "指揮官", "images/draw/10001001.png", "2", "重建這座城市，就從今天開始。"),
]


def tables():
    rows = []
    for i, (line_id, name, img, position, dialog) in enumerate(LINES):
        nxt = LINES[i + 1][0] if i + 1 < len(LINES) and LINES[i + 1][0][:5] == line_id[:5] else "0"
        rows.append([line_id, name, img, position, dialog, "3", "0", "0", "0", nxt, "", "0", "0", "0", "0", "0",
                     "0"])
    return {"translation_story": (["name", "translation"], rows)}


# The story scripts, one table each ("story" and the id), from the designer's list.
import story_scripts as scripts  # noqa: E402

SHORT_COLUMNS = COLUMNS[:15]


def _columns(story_id):
    """10000 and the seven-digit ids carry the two reward columns, every other script does not."""
    return COLUMNS if story_id == 10000 or story_id >= 1000000 else SHORT_COLUMNS


def _row(keys, line_id, speaker, img, side, text, time, last):
    cells = {"id": str(line_id), "name": speaker, "img": img, "position": side, "dialog": text, "time": time,
             "trends": "0", "expression": "0", "functions": "0",
             "postposition_id": "0" if last else str(line_id + 1), "choice_txt": "0", "precondition_id": "0",
             "option": "0", "option_value": "0", "node": "1" if last else "0", "reward": "", "reward_num": ""}
    return cells, keys


def _script(story_id, lines, first_id=1):
    keys = _columns(story_id)
    rows = []
    for i, (speaker, face, side, text, time) in enumerate(lines):
        cells, _ = _row(keys, first_id + i, speaker, f"images/story/{face}.png", side, text, time,
                        i == len(lines) - 1)
        rows.append(cells)
    return keys, rows


def _stub(story_id, index):
    speaker, text = scripts.STUB_LINES[index % len(scripts.STUB_LINES)]
    first = story_id if story_id == 4000404 else 1
    count = 9 if story_id == 4000404 else 1
    lines = [scripts.line(speaker, 1 + (i % 2), text) for i in range(count)]
    return _script(story_id, lines, first)


def _cards(story_id, lines_by_run):
    keys = _columns(story_id)
    rows = []
    for run, lines in lines_by_run:
        for i, (speaker, hero, side, text) in enumerate(lines):
            line_id = 1000000 + run * 100 + i + 1
            cells, _ = _row(keys, line_id, speaker, scripts.CARD.format(hero), side, text, "-1", i == len(lines) - 1)
            rows.append(cells)
    return keys, rows


def _choice_script():
    # Twelve ids from 1000101; 1000104 is written twice and the second one stands.
    lines = scripts.CHOICE_10001
    ids = [1000101, 1000102, 1000103, 1000104, 1000104] + list(range(1000105, 1000113))
    keys = _columns(10001)
    rows = []
    for i, ((speaker, hero, side, text), line_id) in enumerate(zip(lines, ids)):
        cells, _ = _row(keys, line_id, speaker, scripts.CARD.format(hero), side, text, "-1", i == len(lines) - 1)
        if line_id == 1000103:
            cells.update({"choice_txt": "要走哪一條路？", "option": "左邊|右邊"})
        if line_id in (1000107, 1000108):
            cells.update({"precondition_id": "100001", "option_value": "1" if line_id == 1000107 else "2",
                          "functions": "2"})
        rows.append(cells)
    return keys, rows


def story_tables():
    out = {}
    for story_id, lines in scripts.GUIDE.items():
        out[story_id] = _script(story_id, lines)
    for story_id, lines in scripts.CAMPAIGN.items():
        out[story_id] = _script(story_id, lines)
    for index, story_id in enumerate(scripts.OLD + scripts.CAMPAIGN_IDS):
        if story_id not in out:
            out[story_id] = _stub(story_id, index)
    out[10000] = _cards(10000, sorted(scripts.LONG_10000.items()))
    out[10001] = _choice_script()
    return {f"story{story_id}": (keys, [[cells[k] for k in keys] for cells in rows])
            for story_id, (keys, rows) in sorted(out.items())}


_translation_tables = tables


def tables():  # noqa: F811
    result = _translation_tables()
    result.update(story_tables())
    return result
