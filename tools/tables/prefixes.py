"""translation_prefix: which three-digit prefix the generated keys of each table carry."""

PREFIXES = [
    ("attr", "100"), ("avatar", "101"), ("avatar_frame", "102"), ("item", "103"), ("mail_type", "104"),
    ("message", "105"), ("mission_base", "106"), ("mission_main", "107"), ("partner", "108"),
    ("person_display_words", "109"), ("rank", "110"), ("skill", "111"), ("vip", "112"), ("summon", "113"),
    ("campaign", "114"), ("building_function", "115"), ("building_farm", "116"),
    ("building_logging_camp", "117"), ("building_survivor_camp", "118"), ("monster", "119"),
    ("chapter", "120"), ("building_government", "121"), ("building_study", "122"),
    ("building_study_book", "123"), ("building_study_dis", "124"), ("shop_config", "125"),
    ("trial_config", "126"), ("mission", "127"), ("treasure_location", "128"), ("treasure_skill", "129"),
    ("treasure_type", "130"), ("function", "131"), ("activity", "132"), ("message_push", "133"),
    ("activity_facebook_like", "134"), ("team_campaign", "135"), ("hero_get_way", "136"),
    ("team_preset", "137"), ("monster_boss", "138"), ("challenge_config", "139"),
]


def tables():
    # The sheet's first pair stands in its keys line.
    first, *rest = PREFIXES
    return {"translation_prefix": (list(first), [list(p) for p in rest])}
