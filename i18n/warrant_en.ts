<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="界内证">
        <source>界内证</source>
        <translation>Inline warrant</translation>
    </message>
    <message id="现价涨跌">
        <source>现价涨跌</source>
        <translation>Price / change</translation>
    </message>
    <message id="波动区间">
        <source>波动区间</source>
        <translation>Day range</translation>
    </message>
    <message id="购沽比例">
        <source>购沽比例</source>
        <translation>Call/put ratio</translation>
    </message>
    <message id="认购证和认沽证的数量分别占窝轮总数的比例">
        <source>认购证和认沽证的数量分别占窝轮总数的比例</source>
        <translation>Numbers of call and of put warrants, each as a share of all warrants</translation>
    </message>
    <message id="牛熊比例">
        <source>牛熊比例</source>
        <translation>Bull/bear ratio</translation>
    </message>
    <message id="牛证和熊证的数量分别占牛熊证总数的比例">
        <source>牛证和熊证的数量分别占牛熊证总数的比例</source>
        <translation>Numbers of bull and of bear contracts, each as a share of all CBBCs</translation>
    </message>
    <message id="共有%ld只衍生品满足筛选条件">
        <source>共有%ld只衍生品满足筛选条件</source>
        <translation>%ld derivatives meet the screening conditions</translation>
    </message>
</context>
</TS>
