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
