#!/usr/bin/env python3
"""Writes the picture book's catalogue, resources/table/LllBook.json: the 40 pictures of the game in category
order (animals, food, vehicles, shapes, the order of the book's tabs), each with a unique id, the language
key of its name, its category and its number in the category (its sprite: "animal/7").

PICTURES also holds every name in the twelve language columns; `--language-rows` prints them as rows of
the language table ("key" plus one member per column)."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Columns of the language table, in LanguageType order. FLB and YD hold the English text.
COLUMNS = ["cn", "en", "jpn", "kor", "hl", "hant", "rus", "alb", "flb", "yn", "pty", "yd"]

# (type, folder, names): names[tid - 1] is (key = zh-Hans, en, ja, ko, nl, zh-Hant, ru, ar, vi, pt), the
# pictures as resources/<folder>/<tid>.svg show them (see resources/ATTRIBUTION.txt).
PICTURES = [
    (0, "animal", [
        ("猫", "Cat", "ねこ", "고양이", "Kat", "貓", "Кошка", "قطة", "Mèo", "Gato"),
        ("狗", "Dog", "いぬ", "강아지", "Hond", "狗", "Собака", "كلب", "Chó", "Cachorro"),
        ("兔子", "Rabbit", "うさぎ", "토끼", "Konijn", "兔子", "Кролик", "أرنب", "Thỏ", "Coelho"),
        ("猪", "Pig", "ぶた", "돼지", "Varken", "豬", "Свинья", "خنزير", "Heo", "Porco"),
        ("奶牛", "Cow", "うし", "소", "Koe", "乳牛", "Корова", "بقرة", "Bò", "Vaca"),
        ("狮子", "Lion", "ライオン", "사자", "Leeuw", "獅子", "Лев", "أسد", "Sư tử", "Leão"),
        ("熊猫", "Panda", "パンダ", "판다", "Panda", "熊貓", "Панда", "باندا", "Gấu trúc", "Panda"),
        ("猴子", "Monkey", "さる", "원숭이", "Aap", "猴子", "Обезьяна", "قرد", "Khỉ", "Macaco"),
        ("青蛙", "Frog", "かえる", "개구리", "Kikker", "青蛙", "Лягушка", "ضفدع", "Ếch", "Sapo"),
        ("大象", "Elephant", "ぞう", "코끼리", "Olifant", "大象", "Слон", "فيل", "Voi", "Elefante"),
    ]),
    (1, "food", [
        ("苹果", "Apple", "りんご", "사과", "Appel", "蘋果", "Яблоко", "تفاحة", "Táo", "Maçã"),
        ("香蕉", "Banana", "バナナ", "바나나", "Banaan", "香蕉", "Банан", "موزة", "Chuối", "Banana"),
        ("葡萄", "Grapes", "ぶどう", "포도", "Druiven", "葡萄", "Виноград", "عنب", "Nho", "Uvas"),
        ("草莓", "Strawberry", "いちご", "딸기", "Aardbei", "草莓", "Клубника", "فراولة", "Dâu tây", "Morango"),
        ("西瓜", "Watermelon", "すいか", "수박", "Watermeloen", "西瓜", "Арбуз", "بطيخ", "Dưa hấu", "Melancia"),
        ("胡萝卜", "Carrot", "にんじん", "당근", "Wortel", "胡蘿蔔", "Морковь", "جزر", "Cà rốt", "Cenoura"),
        ("披萨", "Pizza", "ピザ", "피자", "Pizza", "披薩", "Пицца", "بيتزا", "Bánh pizza", "Pizza"),
        ("樱桃", "Cherries", "さくらんぼ", "체리", "Kersen", "櫻桃", "Вишня", "كرز", "Anh đào", "Cerejas"),
        ("梨", "Pear", "なし", "배", "Peer", "梨", "Груша", "كمثرى", "Lê", "Pera"),
        ("菠萝", "Pineapple", "パイナップル", "파인애플", "Ananas", "鳳梨", "Ананас", "أناناس", "Dứa", "Abacaxi"),
    ]),
    (2, "traffic", [
        ("汽车", "Car", "くるま", "자동차", "Auto", "汽車", "Машина", "سيارة", "Ô tô", "Carro"),
        ("公交车", "Bus", "バス", "버스", "Bus", "公車", "Автобус", "حافلة", "Xe buýt", "Ônibus"),
        ("火车", "Train", "きかんしゃ", "기차", "Trein", "火車", "Поезд", "قطار", "Tàu hỏa", "Trem"),
        ("飞机", "Airplane", "ひこうき", "비행기", "Vliegtuig", "飛機", "Самолёт", "طائرة", "Máy bay", "Avião"),
        ("自行车", "Bicycle", "じてんしゃ", "자전거", "Fiets", "腳踏車", "Велосипед", "دراجة", "Xe đạp", "Bicicleta"),
        ("轮船", "Ship", "ふね", "여객선", "Schip", "輪船", "Корабль", "سفينة", "Tàu thủy", "Navio"),
        ("火箭", "Rocket", "ロケット", "로켓", "Raket", "火箭", "Ракета", "صاروخ", "Tên lửa", "Foguete"),
        ("直升机", "Helicopter", "ヘリコプター", "헬리콥터", "Helikopter", "直升機", "Вертолёт", "مروحية",
         "Trực thăng", "Helicóptero"),
        ("消防车", "Fire engine", "しょうぼうしゃ", "소방차", "Brandweerauto", "消防車", "Пожарная машина",
         "سيارة إطفاء", "Xe cứu hỏa", "Caminhão de bombeiros"),
        ("拖拉机", "Tractor", "トラクター", "트랙터", "Tractor", "拖拉機", "Трактор", "جرار", "Máy cày", "Trator"),
    ]),
    (3, "shape", [
        ("圆形", "Circle", "まる", "원", "Cirkel", "圓形", "Круг", "دائرة", "Hình tròn", "Círculo"),
        ("正方形", "Square", "しかく", "정사각형", "Vierkant", "正方形", "Квадрат", "مربع", "Hình vuông", "Quadrado"),
        ("三角形", "Triangle", "さんかく", "삼각형", "Driehoek", "三角形", "Треугольник", "مثلث", "Hình tam giác",
         "Triângulo"),
        ("长方形", "Rectangle", "ながしかく", "직사각형", "Rechthoek", "長方形", "Прямоугольник", "مستطيل",
         "Hình chữ nhật", "Retângulo"),
        ("椭圆形", "Oval", "だえん", "타원", "Ovaal", "橢圓形", "Овал", "شكل بيضاوي", "Hình bầu dục", "Oval"),
        ("星形", "Star", "ほし", "별", "Ster", "星形", "Звезда", "نجمة", "Ngôi sao", "Estrela"),
        ("心形", "Heart", "ハート", "하트", "Hart", "心形", "Сердце", "قلب", "Trái tim", "Coração"),
        ("菱形", "Diamond", "ひしがた", "마름모", "Ruit", "菱形", "Ромб", "معين", "Hình thoi", "Losango"),
        ("五边形", "Pentagon", "ごかくけい", "오각형", "Vijfhoek", "五邊形", "Пятиугольник", "شكل خماسي",
         "Hình ngũ giác", "Pentágono"),
        ("六边形", "Hexagon", "ろっかくけい", "육각형", "Zeshoek", "六邊形", "Шестиугольник", "شكل سداسي",
         "Hình lục giác", "Hexágono"),
    ]),
]


def catalogue():
    rows, next_id = [], 1
    for type_, _folder, names in PICTURES:
        for tid, name in enumerate(names, 1):
            rows.append({"id": next_id, "name_key": name[0], "type": type_, "tid": tid})
            next_id += 1
    return {"list": rows}


def language_rows():
    rows = []
    for _type, _folder, names in PICTURES:
        for cn, en, ja, ko, nl, hant, ru, ar, vi, pt in names:
            values = [cn, en, ja, ko, nl, hant, ru, ar, en, vi, pt, en]
            rows.append({"key": cn, **dict(zip(COLUMNS, values))})
    return rows


def main():
    if "--language-rows" in sys.argv:
        json.dump(language_rows(), sys.stdout, ensure_ascii=False, indent=1)
        sys.stdout.write("\n")
        return
    path = os.path.join(ROOT, "resources", "table", "LllBook.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{ "list": [\n')
        rows = catalogue()["list"]
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n] }\n")


if __name__ == "__main__":
    main()
