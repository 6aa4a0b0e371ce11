"""chat_config: which chat channels the client keeps on the device, and how many rows each keeps."""

# channel number, kept on the device (1 yes), most rows kept, designer's note.
CHANNELS = [
    ("0", "0", "0", "區域頻道：不保存"),
    ("1", "1", "50", "私聊：保存最近五十則"),
    ("2", "1", "50", "公會公告：保存最近五十則"),
    ("3", "0", "0", "客服：每次由伺服器載入"),
    ("4", "0", "0", "跨服頻道：不保存"),
]


def tables():
    return {"chat_config": (["channel", "record_open", "max_record", "desc"], [list(c) for c in CHANNELS])}
