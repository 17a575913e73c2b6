<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="界内证">
        <source>界内证</source>
        <translation>界內證</translation>
    </message>
    <message id="现价涨跌">
        <source>现价涨跌</source>
        <translation>現價漲跌</translation>
    </message>
    <message id="波动区间">
        <source>波动区间</source>
        <translation>波動區間</translation>
    </message>
    <message id="购沽比例">
        <source>购沽比例</source>
        <translation>購沽比例</translation>
    </message>
    <message id="认购证和认沽证的数量分别占窝轮总数的比例">
        <source>认购证和认沽证的数量分别占窝轮总数的比例</source>
        <translation>認購證和認沽證的數量分別佔窩輪總數的比例</translation>
    </message>
    <message id="牛熊比例">
        <source>牛熊比例</source>
        <translation>牛熊比例</translation>
    </message>
    <message id="牛证和熊证的数量分别占牛熊证总数的比例">
        <source>牛证和熊证的数量分别占牛熊证总数的比例</source>
        <translation>牛證和熊證的數量分別佔牛熊證總數的比例</translation>
    </message>
    <message id="共有%ld只衍生品满足筛选条件">
        <source>共有%ld只衍生品满足筛选条件</source>
        <translation>共有%ld隻衍生品滿足篩選條件</translation>
    </message>
</context>
</TS>
